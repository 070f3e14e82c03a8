// The demo scenes from assets/: played headless with the demo's own start taps, one wins run
// after run and the other loses; level select's reload builds the scene again on a new level.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/GameModule.h"
#include "game/flow/CommonSaves.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MainLevelManager.h"
#include "support/RuntimeTest.h"
#include "support/ShippedAssets.h"

namespace {

// Drives the shipped demo scenes by loading them, stepping frames and reading the results back
// from the runtime's log, the recorded publisher events and the game's singletons. No test here
// presses a start button, so the runs come from the scenes themselves. The reload test compares
// the singletons before and after the scene is rebuilt.
class FlowDemoTest : public sigiltest::RuntimeTest {
 protected:
  FlowDemoTest() : RuntimeTest(engine::Services::Fakes(), sigiltest::ShippedOptions()) { game::RegisterGame(rt); }
  const std::vector<engine::LevelEvent>& Events() {
    return static_cast<engine::RecordingPublisherSdk&>(*rt.GetServices().publisher).events;
  }
};

TEST_F(FlowDemoTest, TheDemoWinsItsFirstLevelWithinTheRunnersDefaultTenSecondsAndGoesOnWinning) {
  rt.LoadScene("FlowDemo");
  // Ten seconds at sixty frames a second, which has to cover the whole first run up to its saved
  // level.
  Frames(600);
  EXPECT_EQ(rt.GetLog().Count("run: level 1 won, saved level 1"), 1u);
  Frames(1800);
  EXPECT_TRUE(rt.GetLog().Contains("run: level 2 won, saved level 2"));
  EXPECT_TRUE(rt.GetLog().Contains("run: level 3 won, saved level 3"));
  EXPECT_EQ(rt.GetLog().Count("lost"), 0u);
  EXPECT_EQ(rt.GetLog().Count("Exception"), 0u);
  // Three won runs give a start and a completion each, so six events; the assert also guards the
  // indexing below.
  ASSERT_GE(Events().size(), 6u);
  EXPECT_EQ(Events()[0], (engine::LevelEvent{"started", 1}));
  EXPECT_EQ(Events()[1], (engine::LevelEvent{"completed", 1}));
}

TEST_F(FlowDemoTest, TheLossDemoLosesTheFirstLevelAndKeepsTheSavedLevel) {
  rt.LoadScene("FlowDemoLoss");
  Frames(600);
  EXPECT_GE(rt.GetLog().Count("run: level 1 lost, saved level 0"), 1u);
  EXPECT_EQ(rt.GetLog().Count("won"), 0u);
  EXPECT_EQ(rt.GetLog().Count("Exception"), 0u);
}

TEST_F(FlowDemoTest, ReloadingTheSceneShowsTheLevelChosenInLevelSelect) {
  rt.LoadScene("FlowDemo");
  Frames(2);
  // Kept only to compare addresses, because the reload replaces the object it points to.
  const auto* before = game::GameStateManager::instance;
  game::CommonSaves::instance->SetCurrentLevel(7);
  game::GameStateManager::instance->ReloadScene();
  Frames(2);
  ASSERT_NE(game::GameStateManager::instance, before) << "every object was created again";
  EXPECT_EQ(game::GameStateManager::GAME_STATE, game::GameState::MENU);
  auto& levels = game::MainLevelManager::instance->Levels;
  ASSERT_EQ(levels.size(), 20u);
  // Saved level 7 is below the list size of 20, so it maps to entry 7 without looping.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(levels[i]->GetGameObject().IsActiveSelf(), i == 7) << i;
}

}  // namespace
