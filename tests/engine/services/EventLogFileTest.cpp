// The publisher's level events on disk: lines appended in order, and never through a link or into a
// FIFO or folder left where the file goes. Leans on a fresh temp folder per test.
#include <engine/services/Log.h>
#include <engine/services/Sdks.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/InTheWay.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using sigiltest::ReadAll;
using ::testing::HasSubstr;

TEST(EventLogFile, LinesAreAppendedAndNothingIsWrittenThroughALinkOrIntoAFifo) {
  sigiltest::TempFolder dir, elsewhere;
  const fs::path file = dir.Path() / "publisher-events.jsonl";
  {
    Log log;
    LocalPublisherSdk publisher(file, log);
    publisher.LevelStarted(3);
    publisher.LevelCompleted(3);
    EXPECT_EQ(ReadAll(file), "{\"event\":\"started\",\"level\":3}\n{\"event\":\"completed\",\"level\":3}\n");
    EXPECT_EQ(log.Count("not kept"), 0u);
  }

  for (const sigiltest::InTheWay& c : sigiltest::kInTheWay) {
    SCOPED_TRACE(c.name);
    fs::remove_all(file);
    c.make(file, elsewhere.Path());
    Log log;
    LocalPublisherSdk publisher(file, log);
    ::alarm(20);  // opening a FIFO to write waits for a reader that never comes
    publisher.LevelStarted(4);
    publisher.LevelFailed(4);
    ::alarm(0);
    EXPECT_EQ(log.Count("publisher: level events are not kept: " + file.string()), 1u) << "said once";
    EXPECT_EQ(log.Count(std::string("is ") + c.what + ", not a file the game writes; left alone"), 1u);
    if (fs::exists(elsewhere.Path() / "precious")) {
      EXPECT_EQ(ReadAll(elsewhere.Path() / "precious"), sigiltest::kPrecious);
    }
  }
}

}  // namespace
}  // namespace engine
