// The level catalogue: the saved level mapped onto the list (and looped over its last twenty),
// the boss cadence behind the progress bar, the tutorial schedule, and scenes too short to play.
#include "FlowFixture.h"
#include "engine/render/RenderSettings.h"
#include "game/shared/ElementRules.h"
#include "game/ui/ColorPaletteManager.h"
#include "game/ui/MenuGame.h"

namespace {

using namespace flowtest;

// Compares the level catalogue's answers with rows of expected values for chosen saved levels. A
// row is applied by writing the saved level, resetting the catalogue so that it shows the entry,
// and then starting it, with checks after the reset and after the start. The remaining tests load
// unusual lists or saved values and read what is shown and logged. The saved level keeps counting
// past the end of the list, while the index of the entry shown stays within it.
struct Row {
  int saved;  // L
  int index;  // list entry shown and played
  bool bossAhead;
  int setStart;  // checked only with a boss ahead
  int oldBoss;
  int nextBoss;
  float progress;
};

class CatalogueTest : public FlowTest {
 protected:
  bool Fog() { return rt.GetScene()->GetSystem<engine::RenderSettings>().GetFog(); }
  // Shows the saved level as a reset does, starts it as the start button does, and checks what
  // the catalogue answers against the row.
  void Check(const Row& r) {
    // Names the row in a failure message, since the rows of a table all go through these same
    // checks.
    SCOPED_TRACE("saved level " + std::to_string(r.saved));
    SetSavedLevel(r.saved);
    // The catalogue takes up the new preference here; writing it alone would leave the former
    // level shown.
    Catalogue().Reset();
    EXPECT_EQ(ShownLevel(), r.index);
    EXPECT_EQ(Catalogue().ActiveLevelUncroppedIndex, r.saved);
    EXPECT_FLOAT_EQ(rt.GetScene()->GetSystem<engine::RenderSettings>().GetSkybox().colors.at(0).r,
                    PaletteRed(r.saved % kPalettes))
        << "the sky follows the uncropped level";
    EXPECT_EQ(Catalogue().HasBossLevel(), r.bossAhead);
    // With no boss ahead the answer is -1, so the nextBoss of such a row is a filler and is not
    // compared.
    EXPECT_EQ(Catalogue().GetNextBossLevel(), r.bossAhead ? r.nextBoss : -1);
    EXPECT_FLOAT_EQ(Catalogue().GetProgress(), r.progress);
    if (r.bossAhead) {
      EXPECT_EQ(Catalogue().GetStartOfSet(), r.setStart);
      EXPECT_EQ(Catalogue().GetOldBossLevel(), r.oldBoss);
    }
    // Comes after the checks above because ActiveLevel and ActiveTutorial are set by the start,
    // not by the reset.
    Catalogue().StartLevel();
    EXPECT_EQ(Catalogue().ActiveLevel->Index, r.index);
    EXPECT_EQ(Catalogue().ActiveTutorial, game::TutorialAt(r.saved)) << "the schedule goes by the uncropped level";
  }
};

TEST_F(CatalogueTest, ThirtyLevelsWithABossEveryFifth) {
  Load(LevelList(30));
  // Up to the list size the index equals L. Past it the last twenty repeat: 10 + (L - 30) % 20, so
  // 31 gives 11, 49 gives 29 and 50 is back at 10. Progress is (L - oldBoss) / (nextBoss - oldBoss
  // + 1), so L = 6 gives (6 - 5) / (9 - 5 + 1) = 0.2.
  const Row rows[] = {
      {0, 0, true, 1, 0, 4, 0.0f},      {1, 1, true, 1, 0, 4, 0.2f},      {2, 2, true, 1, 0, 4, 0.4f},
      {3, 3, true, 1, 0, 4, 0.6f},      {4, 4, true, 1, 0, 4, 0.8f},      {5, 5, true, 6, 5, 9, 0.0f},
      {6, 6, true, 6, 5, 9, 0.2f},      {9, 9, true, 6, 5, 9, 0.8f},      {10, 10, true, 11, 10, 14, 0.0f},
      {14, 14, true, 11, 10, 14, 0.8f}, {15, 15, true, 16, 15, 19, 0.0f}, {20, 20, true, 21, 20, 24, 0.0f},
      {24, 24, true, 21, 20, 24, 0.8f}, {25, 25, true, 26, 25, 29, 0.0f}, {29, 29, true, 26, 25, 29, 0.8f},
      {30, 10, false, 0, 0, 0, 0.0f},   {31, 11, false, 0, 0, 0, 0.0f},   {49, 29, false, 0, 0, 0, 0.0f},
      {50, 10, false, 0, 0, 0, 0.0f},   {70, 10, false, 0, 0, 0, 0.0f},
  };
  for (const Row& r : rows) Check(r);
  EXPECT_EQ(Catalogue().GetCorrectLevel(29), 29);
  // This mapping wraps over the whole list instead of its last twenty: 30 gives 0 here, while the
  // level shown for it is 10. 65 gives 65 - 60 = 5.
  EXPECT_EQ(Catalogue().GetCorrectLevel(30), 0);
  EXPECT_EQ(Catalogue().GetCorrectLevel(65), 5);
}

TEST_F(CatalogueTest, TwentyLevelsLoopOverAllOfThemAndReplayTheFirstWithTheElectricTutorial) {
  Load(LevelList(20));
  // With exactly twenty entries the loop covers them all, so 20 shows entry 0 again. No boss
  // counts as ahead there, although entry 4 of the list is one.
  const Row rows[] = {
      {19, 19, true, 16, 15, 19, 0.8f},
      {20, 0, false, 0, 0, 0, 0.0f},
      {39, 19, false, 0, 0, 0, 0.0f},
      {40, 0, false, 0, 0, 0, 0.0f},
  };
  for (const Row& r : rows) Check(r);
}

TEST_F(CatalogueTest, BossesOutOfCadenceCountFromTheListNotFromSetsOfFive) {
  // The cadence of 0 leaves the list without bosses, so the ones set below are the only ones.
  auto levels = LevelList(20, 0);
  for (int b : {1, 2, 3}) levels[b].type = "BOSS";
  levels[12].type = "BIG_BOSS";
  Load(levels);
  // The start of the set still goes by fives, 5 * (L / 5) + 1, so 12 gives 11. The bosses come
  // from the list: at L = 5 the previous one is at 3, which makes oldBoss 4, and the progress is
  // (5 - 4) / (12 - 4 + 1) = 1/9.
  const Row rows[] = {
      {3, 3, true, 1, 0, 3, 0.75f},         // a boss at L itself is the next one
      {4, 4, true, 1, 0, 12, 4.0f / 13},    // below 5 the previous boss is 0
      {5, 5, true, 6, 4, 12, 1.0f / 9},     // one past the boss at 3
      {12, 12, true, 11, 4, 12, 8.0f / 9},  // BIG_BOSS counts as a boss
      {13, 13, false, 0, 0, 0, 0.0f},       // none ahead: the plain bar
  };
  for (const Row& r : rows) Check(r);
}

TEST_F(CatalogueTest, AResetHidesTheLevelJustPlayedAndTakesTheFogOfTheNextOne) {
  auto levels = LevelList(20);
  // Only entry 1 turns the global fog off, so a change of fog shows that the reset applied that
  // level's setting.
  levels[1].useGlobalFog = false;
  Load(levels);
  EXPECT_EQ(ShownLevel(), 0) << "the scene starts showing the saved level";
  EXPECT_TRUE(Fog());
  // Makes level 0 the active one, so the reset has a played level to hide.
  game::MenuGame::instance->OnClick_Start();
  Frames(3);
  SetSavedLevel(1);
  game::GameStateManager::instance->Reset();
  EXPECT_EQ(ShownLevel(), 1);
  EXPECT_FALSE(Fog());
  EXPECT_EQ(Catalogue().ActiveLevel->Index, 0) << "the level just played stays active until the next start";
  EXPECT_FALSE(Stage(0, 0).IsActiveAndEnabled());
}

TEST_F(CatalogueTest, TooFewLevelsAreRefusedAndNothingStarts) {
  // Three entries cannot fill the repeating block of twenty, so the catalogue refuses the list and
  // shows no level.
  Load(LevelList(3));
  EXPECT_TRUE(rt.GetLog().Contains("MainLevelManager: Levels holds 3 levels; the game needs at least 20"));
  EXPECT_FALSE(Catalogue().IsPlayable());
  EXPECT_EQ(ShownLevel(), -1);
  // The tap has to be turned away as well: the state stays MENU and no start event goes out.
  game::MenuGame::instance->OnClick_Start();
  Frames(2);
  EXPECT_EQ(State(), game::GameState::MENU);
  EXPECT_TRUE(Publisher().events.empty());
  EXPECT_TRUE(rt.GetLog().Contains("refused"));
}

TEST_F(CatalogueTest, ALevelWithoutStagesIsRefusedByName) {
  auto levels = LevelList(20);
  // Entry 7 carries the name Level8, as the names count from one; the message gives both.
  levels[7].stages.clear();
  Load(levels);
  EXPECT_TRUE(rt.GetLog().Contains("MainLevelManager: level 7 'Level8' has no StageController"));
  EXPECT_FALSE(Catalogue().IsPlayable());
}

TEST_F(CatalogueTest, ANegativeSavedLevelPlaysTheFirstLevel) {
  SetSavedLevel(-4);
  Load(LevelList(20));
  EXPECT_EQ(ShownLevel(), 0);
  // The negative value is raised to 0 for the uncropped level too, so progress and boss lookups
  // start from a valid level.
  EXPECT_EQ(Catalogue().ActiveLevelUncroppedIndex, 0);
  EXPECT_TRUE(Catalogue().HasBossLevel());
  EXPECT_FLOAT_EQ(Catalogue().GetProgress(), 0.0f);
  EXPECT_EQ(rt.GetLog().Count("saved PREF_CURRENT_LEVEL is -4"), 1u);
}

}  // namespace
