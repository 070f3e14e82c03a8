// What a front end shows of the debug log: a damaged or unwritable saved game must reach the
// player's terminal even without --log, including the complaint made while the runtime was built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "LogEcho.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "support/TempFolder.h"

namespace {

struct Captured {
  std::ostringstream out, err;
  std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
  ~Captured() {
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
  }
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
  EXPECT_EQ(c.out.str(), "");
  EXPECT_EQ(
      c.err.str(),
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
  EXPECT_EQ(c.out.str(), "log: preferences: p: bad\nlog: cast: EARTH\n");
  EXPECT_EQ(c.err.str(), "");
}

TEST(LogEcho, ADamagedPreferencesFileReadAsTheRuntimeIsMadeIsReported) {
  const sigiltest::TempFolder folder("sigil-log-echo");
  const std::filesystem::path& dir = folder.Path();
  std::ofstream(dir / "preferences.json") << "{\"PREF_CURRENT";
  engine::Runtime rt(engine::Services::Local(dir, dir));
  Captured c;
  app::EchoLog(rt.GetLog(), false);
  EXPECT_NE(c.err.str().find("sigilcast: preferences: " + (dir / "preferences.json").string() + ": not valid JSON"),
            std::string::npos)
      << c.err.str();
}

}  // namespace
