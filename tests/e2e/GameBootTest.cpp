// The one start-up every front end goes through: --level reaches the game before its scene is
// built, saved or (for the page's address) held for the run over the saved game, and a scene
// that cannot load is one message naming its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameBoot.h"
#include "engine/core/Runtime.h"
#include "engine/services/Preferences.h"
#include "game/flow/CommonSaves.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class GameBoot : public ::testing::Test {
 protected:
  sigiltest::TempFolder temp{"sigil-boot"};
  const fs::path& folder = temp.Path();

  app::Options Game(std::optional<int> level) const {
    app::Options o;
    o.scene = "Main";
    o.sceneGiven = true;
    o.dataDir = folder;
    o.level = level;
    return o;
  }

  // The level the loaded game plays, and the one its saved game holds.
  struct Levels {
    int playing, saved;
  };
  Levels Boot(std::optional<int> level, bool forThisRunOnly) const {
    app::BootSetup setup;
    setup.levelForThisRunOnly = forThisRunOnly;
    std::string error;
    const std::optional<app::BootedGame> game = app::BootGame(Game(level), std::move(setup), error);
    EXPECT_TRUE(game) << error;
    if (!game || !game::CommonSaves::instance) return {-1, -1};
    return {game::CommonSaves::instance->GetCurrentLevel(),
            game->savedGame->GetInt(game::CommonSaves::PREF_CURRENT_LEVEL)};
  }
};

TEST_F(GameBoot, LevelIsSavedBeforeTheSceneIsBuiltOrHeldForTheRunAlone) {
  const Levels saved = Boot(2, false);
  EXPECT_EQ(saved.playing, 2);
  EXPECT_EQ(saved.saved, 2);
  // The page's ?level=7: that level plays, the saved game under it stays at 2, before and after.
  const Levels visit = Boot(7, true);
  EXPECT_EQ(visit.playing, 7);
  EXPECT_EQ(visit.saved, 2);
  const Levels next = Boot(std::nullopt, false);
  EXPECT_EQ(next.playing, 2);
  EXPECT_EQ(next.saved, 2);
}

TEST_F(GameBoot, ASceneThatCannotLoadIsOneMessageNamingItsFile) {
  fs::create_directories(folder / "assets" / "scenes");
  std::ofstream(folder / "assets" / "scenes" / "Broken.json") << "{\"objects\": [";
  for (const char* scene : {"Broken", "Missing"}) {
    app::Options o = Game(std::nullopt);
    o.scene = scene;
    o.assetsDir = folder / "assets";
    std::string error;
    EXPECT_FALSE(app::BootGame(o, {}, error)) << scene;
    EXPECT_NE(error.find(std::string(scene) + ".json"), std::string::npos) << error;
  }
}

}  // namespace
