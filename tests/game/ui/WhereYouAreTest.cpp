// What the screens say around the rules: the level and its boss on the main view and in the
// banner at the start, the marks of level select, the new element a reward gives with its
// shape drawn, RETRY doing what HOME then START do, and the settings switches showing their state.
#include "ScreensFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LevelBanner.h"
#include "game/ui/MenuEnd.h"
#include "game/ui/MenuGame.h"
#include "game/ui/MenuLevels.h"

namespace {

using namespace screenstest;

// Twenty levels, a boss every fifth, the tenth a big boss.
std::vector<flowtest::LevelSpec> Catalogue() {
  auto levels = flowtest::LevelList(20);
  levels[9].type = "BIG_BOSS";
  return levels;
}

class WhereYouAreTest : public ScreensTest {
 protected:
  // One run on the saved level, ended by the catalogue as the level would end it, then the
  // frames until the end screen's buttons are up.
  void Play(bool win) {
    game::MenuGame::instance->OnClick_Start();
    Frame();
    game::MainLevelManager::instance->OnLevelFinished(win);
    for (int i = 0; i < 600 && game::GameStateManager::GAME_STATE != game::GameState::MENU; ++i) Frame();
    ASSERT_EQ(ShownPanel(), 1);
    for (int i = 0; i < 600 && !Shown("PanelEnd/Continue") && !Shown("PanelEnd/Home"); ++i) Frame();
  }
};

TEST_F(WhereYouAreTest, TheBannerLeavesEveryTutorialHintReadable) {
  // Both come up as a tutorial level starts; text over text reads as neither.
  Load(Catalogue());
  Click("PanelGame/Main/Start");
  Frame();
  ASSERT_TRUE(Shown("PanelGame/GameView/Banner"));
  const engine::UiRect banner = At("PanelGame/GameView/Banner").GetComponent<engine::RectTransform>()->GetScreenRect();
  for (const char* hint : {"HintEarth", "HintFire", "HintWater", "HintElectric", "HintAir"}) {
    const engine::UiRect r =
        At(std::string("PanelGame/GameView/Hints/") + hint).GetComponent<engine::RectTransform>()->GetScreenRect();
    const bool apart = r.min.y >= banner.Max().y || r.Max().y <= banner.min.y;
    EXPECT_TRUE(apart) << hint << " spans " << r.min.y << " to " << r.Max().y << ", the banner " << banner.min.y
                       << " to " << banner.Max().y;
  }
}

TEST_F(WhereYouAreTest, MenuAndBannerNameTheLevelAndItsBoss) {
  struct Row {
    int saved;
    const char* level;
    const char* boss;  // empty: no boss line
  };
  const Row rows[] = {{0, "LEVEL 1", ""},
                      {4, "LEVEL 5", "BOSS FIGHT"},
                      {9, "LEVEL 10", "BIG BOSS"},
                      {24, "LEVEL 25", "BOSS FIGHT"}};  // looped back onto the fifth entry
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    SetSavedLevel(row.saved);
    Load(Catalogue());
    EXPECT_EQ(TextAt("PanelGame/Main/Level"), row.level);
    EXPECT_EQ(Shown("PanelGame/Main/Boss"), *row.boss != 0);
    if (*row.boss) {
      EXPECT_EQ(TextAt("PanelGame/Main/Boss"), row.boss);
    }
    EXPECT_FALSE(Shown("PanelGame/GameView/Banner"));

    Click("PanelGame/Main/Start");
    Frame();
    ASSERT_TRUE(Shown("PanelGame/GameView/Banner"));
    EXPECT_EQ(TextAt("PanelGame/GameView/Banner/Level"), row.level);
    EXPECT_EQ(Shown("PanelGame/GameView/Banner/Boss"), *row.boss != 0);
    if (*row.boss) {
      EXPECT_EQ(TextAt("PanelGame/GameView/Banner/Boss"), row.boss);
    }

    // It fades out on its own while the run goes on.
    const auto& banner = *At("PanelGame/GameView/Banner").GetComponent<game::LevelBanner>();
    Frames(static_cast<int>((banner.HoldTime + banner.FadeTime) * 60) + 2);
    EXPECT_FALSE(Shown("PanelGame/GameView/Banner"));
    EXPECT_EQ(game::GameStateManager::GAME_STATE, game::GameState::GAME);
  }

  // A restart while it is up takes it away with the game view.
  Click("PanelGame/GameView/Restart");
  Click("PanelGame/Main/Start");
  Frame();
  ASSERT_TRUE(Shown("PanelGame/GameView/Banner"));
  Click("PanelGame/GameView/Restart");
  EXPECT_FALSE(Shown("PanelGame/GameView/Banner"));
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(WhereYouAreTest, LevelSelectMarksTheNextLevelTheLevelsWonAndTheBosses) {
  SetSavedLevel(12);
  Load(Catalogue());
  auto marks = [&](int saved) {
    const auto& items = At("PanelLevels").GetComponent<game::MenuLevels>()->Items;
    ASSERT_EQ(items.size(), 30u);
    for (int i = 0; i < 30; ++i) {
      SCOPED_TRACE("button " + std::to_string(i + 1));
      EXPECT_EQ(items[i]->ObjCurrent->IsActiveSelf(), i == saved);
      EXPECT_EQ(items[i]->ObjDone->IsActiveSelf(), i < saved);
      // Past the twenty levels the list plays the last twenty again: 25 is 5, 30 is 10.
      EXPECT_EQ(items[i]->ObjBoss->IsActiveSelf(), i % 5 == 4);
    }
  };
  marks(12);

  // Any button may still be chosen; the marks follow the saved level the reload reads.
  const auto& items = At("PanelLevels").GetComponent<game::MenuLevels>()->Items;
  items[3]->GetGameObject().GetComponent<engine::Button>()->Click();
  Frames(2);  // the reload at the end of this frame, the new scene's starts in the next
  EXPECT_EQ(SavedLevel(), 3);
  marks(3);
}

TEST_F(WhereYouAreTest, AWinThatFinishesARewardNamesTheNewElementAndDrawsItsShape) {
  struct Row {
    int saved;
    bool win;
    const char* title;  // empty: no new element shown
    const char* how;
  };
  // Fire is won at the level shown as 2, air at 5, electric at 20 (the fixture's rewards).
  const Row rows[] = {{1, true, "NEW ELEMENT: FIRE", "DRAW A TRIANGLE TO CAST IT"},
                      {4, true, "NEW ELEMENT: AIR", "DRAW A CIRCLE TO CAST IT"},
                      {19, true, "NEW ELEMENT: ELECTRIC", "DRAW A SPIRAL TO CAST IT"},
                      {0, true, "", ""},    // half way to fire
                      {1, false, "", ""}};  // lost on the level that would have given it
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.saved + 1) + (row.win ? " won" : " lost"));
    SetSavedLevel(row.saved);
    Load(Catalogue());
    Play(row.win);
    ASSERT_EQ(ShownPanel(), 1);
    EXPECT_EQ(Shown("PanelEnd/NewElement"), *row.title != 0);
    if (!*row.title) continue;
    EXPECT_EQ(TextAt("PanelEnd/Progress/Percent"), "%100");
    EXPECT_EQ(TextAt("PanelEnd/NewElement/Title"), row.title);
    EXPECT_EQ(TextAt("PanelEnd/NewElement/HowToCast"), row.how);

    // The shape as dots of a trail, all inside the box drawn for it.
    engine::GameObject& stroke = At("PanelEnd/NewElement/StrokeBox/Stroke");
    const engine::UiRect box = stroke.GetComponent<engine::RectTransform>()->GetScreenRect();
    const auto dots = stroke.GetComponentsInChildren<engine::Image>(true);
    EXPECT_GT(dots.size(), 20u);
    for (engine::Image* dot : dots)
      EXPECT_TRUE(box.Contains(dot->GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect().Center()));

    // Continue leaves it behind, and the next end screen starts without it.
    Click("PanelEnd/Continue");
    Play(false);
    EXPECT_FALSE(Shown("PanelEnd/NewElement"));
  }
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(WhereYouAreTest, RetryDoesWhatHomeThenStartDo) {
  // Two games lost on the same level: one goes on with RETRY, the other with HOME and START.
  auto lose = [&] {
    SetSavedLevel(6);
    Load(Catalogue());
    Publisher().events.clear();
    Play(false);
    EXPECT_TRUE(Shown("PanelEnd/Home"));
    EXPECT_TRUE(Shown("PanelEnd/Retry"));
  };
  lose();
  Click("PanelEnd/Retry");
  Frames(2);
  const auto retried = Publisher().events;
  const bool retriedInGame = game::GameStateManager::GAME_STATE == game::GameState::GAME;
  const bool retriedShowsGame = Shown("PanelGame/GameView") && ShownPanel() == 0;

  lose();
  Click("PanelEnd/Home");
  Frame();
  Click("PanelGame/Main/Start");
  Frame();
  EXPECT_EQ(retried, Publisher().events);
  EXPECT_EQ(retried, (std::vector<engine::LevelEvent>{{"started", 7}, {"failed", 7}, {"started", 7}}));
  EXPECT_TRUE(retriedInGame);
  EXPECT_TRUE(retriedShowsGame);
  EXPECT_EQ(SavedLevel(), 6);

  // After a win only CONTINUE is offered.
  SetSavedLevel(6);
  Load(Catalogue());
  Play(true);
  EXPECT_TRUE(Shown("PanelEnd/Continue"));
  EXPECT_FALSE(Shown("PanelEnd/Retry"));
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(WhereYouAreTest, EachSwitchShowsItsState) {
  Load(Catalogue());
  // What the three rows show, ON or OFF each: sound, vibration, sensitivity (which flips vibration).
  auto states = [&] {
    std::string out;
    for (const char* row : {"Sound", "Vibration", "Sensitivity"}) {
      const bool on = Shown(std::string("PanelSettings/") + row + "/On");
      const bool off = Shown(std::string("PanelSettings/") + row + "/Off");
      out += std::string(out.empty() ? "" : " ") + (on && !off ? "ON" : off && !on ? "OFF" : "??");
    }
    return out;
  };
  EXPECT_EQ(states(), "ON ON ON");
  const std::pair<const char*, const char*> taps[] = {
      {"Sound", "OFF ON ON"}, {"Vibration", "OFF OFF OFF"}, {"Sensitivity", "OFF ON ON"}, {"Sound", "ON ON ON"}};
  for (const auto& [row, after] : taps) {
    Click(std::string("PanelSettings/") + row);
    EXPECT_EQ(states(), after) << "after " << row;
  }
}

}  // namespace
