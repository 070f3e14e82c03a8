// The publisher's level events on disk: lines appended in order, and never through a link or into a
// FIFO or folder left where the file goes. Leans on a fresh temp folder per test.
#include <engine/services/Log.h>
#include <engine/services/Sdks.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "TempPreferencesDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::ReadAll;
using testing::WriteAll;

TEST(EventLogFile, LinesAreAppendedAndNothingIsWrittenThroughALinkOrIntoAFifo) {
  testing::TempPreferencesDir dir, elsewhere;
  const fs::path file = dir.Path() / "publisher-events.jsonl";
  {
    Log log;
    LocalPublisherSdk publisher(file, log);
    publisher.LevelStarted(3);
    publisher.LevelCompleted(3);
    EXPECT_EQ(ReadAll(file), "{\"event\":\"started\",\"level\":3}\n{\"event\":\"completed\",\"level\":3}\n");
    EXPECT_EQ(log.Count("not kept"), 0u);
  }

  struct Case {
    const char* name;
    void (*make)(const fs::path& file, const fs::path& elsewhere);
    const char* complaint;
  };
  const Case cases[] = {
      {"a link to a file elsewhere",
       [](const fs::path& f, const fs::path& e) {
         WriteAll(e / "victim", "not yours\n");
         fs::create_symlink(e / "victim", f);
       },
       "is a symbolic link, not a file the game writes; left alone"},
      {"a FIFO", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
       "is a FIFO, not a file the game writes; left alone"},
      {"a folder", [](const fs::path& f, const fs::path&) { fs::create_directories(f); },
       "is a folder, not a file the game writes; left alone"},
  };
  for (const Case& c : cases) {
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
    EXPECT_EQ(log.Count(c.complaint), 1u);
    if (fs::exists(elsewhere.Path() / "victim")) {
      EXPECT_EQ(ReadAll(elsewhere.Path() / "victim"), "not yours\n");
    }
  }
}

}  // namespace
}  // namespace engine
