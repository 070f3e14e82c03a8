// The order the kill -9 run leans on: a won run is in the preferences file on disk by the end
// of the frame the runner hears of the win in, before it prints the line. A save put off to a
// later frame or to a background write would fail here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/FilePreferences.h"
#include "headless/HeadlessGame.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

TEST(SaveBeforeWinLine, AWonRunIsOnDiskWhenItsResultComesBack) {
  const sigiltest::TempFolder folder("sigil-save-order");
  const fs::path data = folder.Path() / "data";
  app::Options o;
  o.scene = "Main";
  o.sceneGiven = true;
  o.dataDir = data;
  o.autoplay = o.headless = true;
  {
    app::HeadlessGame game(o);
    std::string error;
    ASSERT_TRUE(game.Load(error)) << error;
    for (int level = 1; level <= 2; ++level) {
      const app::RunResult run = game.PlayRun(60 * 300);
      ASSERT_TRUE(run.finished && run.won) << app::FormatRun(run);
      std::vector<std::string> complaints;
      const engine::FilePreferences disk(data / "preferences.json",
                                         [&](const std::string& line) { complaints.push_back(line); });
      EXPECT_TRUE(complaints.empty()) << complaints.front();
      EXPECT_EQ(disk.GetInt("PREF_CURRENT_LEVEL", 0), run.shownLevel) << "the next level, saved";
    }
  }
}
