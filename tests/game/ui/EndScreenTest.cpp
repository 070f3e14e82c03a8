// The end screen: its four layouts by outcome and reward state, the uncropped level caption,
// and the worked reward example (levels shown as 3 to 5) through three wins and a loss, with
// the picture filling at 1.0 per second after a win.
#include "ScreensFixture.h"
#include "game/ui/MenuEnd.h"
#include "game/ui/MenuGame.h"
#include "game/ui/RewardManager.h"

namespace {

using namespace screenstest;

class EndScreenTest : public ScreensTest {
 protected:
  // What the end screen shows, as a word each: "continue home success fail progress".
  std::string Parts() {
    std::string out;
    const std::pair<const char*, const char*> parts[] = {
        {"Continue", "continue"}, {"Home", "home"}, {"Success", "success"}, {"Fail", "fail"}, {"Progress", "progress"}};
    for (const auto& [name, word] : parts)
      if (Shown(std::string("PanelEnd/") + name)) out += std::string(out.empty() ? "" : " ") + word;
    return out;
  }
  std::string Percent() { return TextAt("PanelEnd/Progress/Percent"); }
  float Picture() { return FillAt("PanelEnd/Progress/PictureFront"); }
  const game::RewardItem* Active() { return game::RewardManager::instance->ActiveProgress; }

  // One run on the saved level, ended by the catalogue as the level would end it; the frames
  // until the state is back in the menu.
  void Play(bool win) {
    game::MenuGame::instance->OnClick_Start();
    game::MainLevelManager::instance->OnLevelFinished(win);
    for (int i = 0; i < 600 && game::GameStateManager::GAME_STATE != game::GameState::MENU; ++i) Frame();
    ASSERT_EQ(game::GameStateManager::GAME_STATE, game::GameState::MENU);
  }
  // Steps until the continue button shows; the percentages seen on the way, one per change.
  std::vector<std::string> WatchFill(int limit = 240) {
    std::vector<std::string> seen{Percent()};
    for (int i = 0; i < limit && !Shown("PanelEnd/Continue"); ++i) {
      Frame();
      if (Percent() != seen.back()) seen.push_back(Percent());
    }
    return seen;
  }
};

TEST_F(EndScreenTest, LayoutByOutcomeAndRewardState) {
  struct Case {
    bool win;
    int saved;  // 3: the reward of the levels shown as 3 to 5 is under way; 30: every reward is won
    const char* caption;
    const char* atOnce;
    const char* afterFill;
  };
  const Case cases[] = {
      {true, 3, "LEVEL 4", "success progress", "continue success progress"},
      {true, 30, "LEVEL 31", "continue success", "continue success"},
      {false, 3, "LEVEL 4", "home fail progress", "home fail progress"},
      {false, 30, "LEVEL 31", "home fail", "home fail"},
  };
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.win ? "win" : "loss") + " at saved level " + std::to_string(c.saved));
    SetSavedLevel(c.saved);
    game::GameStateManager::instance->Reset();
    game::MenuEnd::instance->Activate(c.win);
    EXPECT_EQ(ShownPanel(), 1);
    EXPECT_EQ(TextAt("PanelEnd/Level"), c.caption) << "the uncropped number, even on a looped replay";
    EXPECT_EQ(Parts(), c.atOnce);
    Frames(120);
    EXPECT_EQ(Parts(), c.afterFill);
    EXPECT_EQ(game::RewardManager::instance->GetCurrentProgressTitle(), c.saved == 30 ? "ALL FINISHED" : "AIR");
  }
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(EndScreenTest, TheWorkedRewardThroughThreeWinsAndALoss) {
  Load();
  SetSavedLevel(2);
  game::GameStateManager::instance->Reset();
  const game::RewardItem* air = &game::RewardManager::instance->RewardsItems.at(1);
  ASSERT_EQ(Active(), air);

  // Win the level shown as 3: from %0 to %33, the continue button once the fill is done.
  Play(true);
  EXPECT_EQ(TextAt("PanelEnd/Progress/Title"), "AIR");
  EXPECT_EQ(At("PanelEnd/Progress/PictureFront").GetComponent<engine::Image>()->GetSprite().name, "IconAIR");
  EXPECT_EQ(At("PanelEnd/Progress/PictureBack").GetComponent<engine::Image>()->GetSprite().name, "IconAIR");
  const double shown = rt->GetClock().Time();
  std::vector<std::string> seen = WatchFill();
  EXPECT_EQ(seen.front(), "%0");
  EXPECT_EQ(seen.back(), "%33");
  EXPECT_GE(seen.size(), 15u) << "the text rises frame by frame";
  EXPECT_FLOAT_EQ(Picture(), 1.0f / 3.0f);
  EXPECT_NEAR(rt->GetClock().Time() - shown, 0.25 + 1.0 / 3.0 + 0.5, 2.5 * kFrame) << "1.0 per second";
  EXPECT_EQ(Parts(), "continue success progress");
  Click("PanelEnd/Continue");
  EXPECT_EQ(ShownPanel(), 0);
  EXPECT_EQ(Active(), air);

  // Lose the level shown as 4: the old progress at once, no fill, home at once.
  Play(false);
  EXPECT_EQ(Percent(), "%33");
  EXPECT_EQ(Parts(), "home fail progress");
  Frames(120);
  EXPECT_EQ(Percent(), "%33");
  EXPECT_FLOAT_EQ(Picture(), 1.0f / 3.0f);
  Click("PanelEnd/Home");

  // Win shown 4, then shown 5: %33 to %67, %67 to %100; then the next reward is the one.
  Play(true);
  seen = WatchFill();
  EXPECT_EQ(seen.front(), "%33");
  EXPECT_EQ(seen.back(), "%67");
  Click("PanelEnd/Continue");
  Play(true);
  seen = WatchFill();
  EXPECT_EQ(seen.front(), "%67");
  EXPECT_EQ(seen.back(), "%100");
  EXPECT_FLOAT_EQ(Picture(), 1.0f);
  EXPECT_EQ(SavedLevel(), 5);
  EXPECT_TRUE(air->isFinished());
  EXPECT_EQ(Active(), air) << "the active reward is chosen again only by the reset";
  Click("PanelEnd/Continue");
  EXPECT_EQ(Active(), &game::RewardManager::instance->RewardsItems.at(2));
  EXPECT_TRUE(Shown("PanelGame/GameView/Guides/GuideAir")) << "the air guide comes with the reward";
  EXPECT_EQ(Exceptions(), 0u);
}

TEST(EndScreenText, PercentFirstAndWhole) {
  const std::pair<float, const char*> cases[] = {{0.0f, "%0"},         {0.4f, "%40"},  {1.0f / 3.0f, "%33"},
                                                 {2.0f / 3.0f, "%67"}, {1.0f, "%100"}, {-0.001f, "%0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(game::MenuEnd::ProgressText(value), text) << value;
}

}  // namespace
