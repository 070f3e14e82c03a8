// What a front end shows of the debug log: a damaged or unwritable saved game must reach the
// player's terminal even without --log, including the complaint made while the runtime was built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LogEcho.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "support/TempFolder.h"

namespace {

// What reaches the terminal's standard output and error, caught at the file descriptors: the echo
// writes through C's stdio, as the browser build's console does.
struct Captured {
  Captured() {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
  }
  ~Captured() {
    if (!stopped) Stop();
  }
  void Stop() {
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    stopped = true;
  }
  std::string out, err;
  bool stopped = false;
};

TEST(LogEcho, WithoutLogOnlyTheSavedGamesTroublesReachStandardErrorEarlierLinesIncluded) {
  engine::Log log;
  log.Write("preferences: /d/preferences.json: not valid JSON; using defaults");
  log.Write("FB IS INITIALIZED");
  std::vector<std::string> seen;
  Captured c;
  app::EchoLog(log, false, [&](const std::string& line) { seen.push_back(line); });
  log.Write("cast: EARTH");
  log.Write("preferences: /d/preferences.json: save failed, keeping values in memory");
  log.Write("publisher: {\"event\":\"started\",\"level\":1}");
  log.Write("template file /d/fire-1.xml: not saved: cannot write /d/fire-1.xml.tmp-1: No space left on device");
  log.Write("publisher: level events are not kept: /d/publisher-events.jsonl is a FIFO, not a file the game writes");
  c.Stop();
  EXPECT_EQ(c.out, "");
  EXPECT_EQ(
      c.err,
      "sigilcast: preferences: /d/preferences.json: not valid JSON; using defaults\n"
      "sigilcast: preferences: /d/preferences.json: save failed, keeping values in memory\n"
      "sigilcast: template file /d/fire-1.xml: not saved: cannot write /d/fire-1.xml.tmp-1: No space left on device\n"
      "sigilcast: publisher: level events are not kept: /d/publisher-events.jsonl is a FIFO, not a file the game "
      "writes\n");
  EXPECT_EQ(seen.size(), 7u);
}

TEST(LogEcho, WithLogEveryLineGoesToStandardOutput) {
  engine::Log log;
  log.Write("preferences: p: bad");
  Captured c;
  app::EchoLog(log, true);
  log.Write("cast: EARTH");
  c.Stop();
  EXPECT_EQ(c.out, "log: preferences: p: bad\nlog: cast: EARTH\n");
  EXPECT_EQ(c.err, "");
}

TEST(LogEcho, ADamagedPreferencesFileReadAsTheRuntimeIsMadeIsReported) {
  const sigiltest::TempFolder folder("sigil-log-echo");
  const std::filesystem::path& dir = folder.Path();
  std::ofstream(dir / "preferences.json") << "{\"PREF_CURRENT";
  engine::Runtime rt(engine::Services::Local(dir, dir));
  Captured c;
  app::EchoLog(rt.GetLog(), false);
  c.Stop();
  EXPECT_NE(c.err.find("sigilcast: preferences: " + (dir / "preferences.json").string() + ": not valid JSON"),
            std::string::npos)
      << c.err;
}

}  // namespace
