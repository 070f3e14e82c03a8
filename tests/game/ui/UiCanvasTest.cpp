// The UiCanvas template in a whole game scene: it loads with every part wired, every button and
// rect event reaches a method that exists, the draw area takes presses in the lower screen,
// and taps on the real layout walk the panels.
#include "ScreensFixture.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/MenuLevels.h"

namespace {

using namespace screenstest;

// The first test inspects the loaded canvas without pressing anything: its bindings, its counts
// and the numbering of level select. The second sends pointer input through Tap, so a button has
// to be shown and reachable at its place on the layout for the walk to go on. HitAt asks the UI
// system which object lies under a screen point, and the results are compared by address with
// objects found by path.
class UiCanvasTest : public ScreensTest {
 protected:
  engine::GameObject* HitAt(float x, float y) { return rt->GetScene()->GetSystem<engine::UiSystem>().Raycast({x, y}); }
};

TEST_F(UiCanvasTest, LoadsWiredWithEveryBindingCallable) {
  Load();
  EXPECT_EQ(Exceptions(), 0u);
  EXPECT_EQ(rt->GetLog().Count("not set in the scene"), 0u);
  EXPECT_EQ(ShownPanel(), 0);
  EXPECT_TRUE(Shown("PanelGame/Main"));
  EXPECT_FALSE(Shown("PanelGame/GameView"));

  // The argument true takes in inactive objects too; without it the buttons of the four hidden
  // panels would be left out of the 46.
  const auto buttons = rt->GetScene()->FindObjectsOfType<engine::Button>(true);
  EXPECT_EQ(buttons.size(), 46u) << "main 3, game view 1, end 4, settings 5, level select 1 + 30, practice 2";
  for (engine::Button* b : buttons) {
    EXPECT_FALSE(b->onClick.bindings.empty()) << b->GetGameObject().GetName() << " does nothing";
    EXPECT_TRUE(b->onClick.Check(*b, "onClick")) << b->GetGameObject().GetName();
  }
  const auto rects = rt->GetScene()->FindObjectsOfType<engine::PointerEvents>(true);
  ASSERT_EQ(rects.size(), 2u) << "the game's draw area and the practice screen's";
  for (engine::PointerEvents* r : rects) {
    EXPECT_TRUE(r->onPointerDown.Check(*r, "onPointerDown"));
    EXPECT_TRUE(r->onPointerUp.Check(*r, "onPointerUp"));
  }

  // Level select numbers its thirty buttons by their place.
  const auto& items = At("PanelLevels").GetComponent<game::MenuLevels>()->Items;
  // Stops the test on a wrong count, before the loop indexes thirty items.
  ASSERT_EQ(items.size(), 30u);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(items[i]->Index, i);
    EXPECT_EQ(items[i]->txtLevel->GetText(), std::to_string(i + 1));
  }
}

TEST_F(UiCanvasTest, TapsOnTheLayoutWalkThePanelsAndTheDrawAreaTakesTheLowerScreen) {
  Load();
  Tap("PanelGame/Main/Settings");
  EXPECT_EQ(ShownPanel(), 2);
  Tap("PanelSettings/Back");
  EXPECT_EQ(ShownPanel(), 0);
  Tap("PanelGame/Main/Levels");
  EXPECT_EQ(ShownPanel(), 3);
  Tap("PanelLevels/Back");
  EXPECT_EQ(ShownPanel(), 0);

  Tap("PanelGame/Main/Start");
  EXPECT_EQ(game::GameStateManager::GAME_STATE, game::GameState::GAME);
  EXPECT_TRUE(Shown("PanelGame/GameView"));
  engine::GameObject& draw = At("PanelGame/GameView/DrawArea");
  // One point near each side edge and one in the middle, all low on the screen.
  for (float x : {5.0f, 540.0f, 1075.0f}) EXPECT_EQ(HitAt(x, 100), &draw) << "full width, x " << x;
  EXPECT_EQ(HitAt(540, 700), &draw);
  // Only the draw area is ruled out here: another element or nothing at all may lie at this point.
  EXPECT_NE(HitAt(540, 1200), &draw) << "the upper screen is for hints, guides and the bar";

  Tap("PanelGame/GameView/Restart");
  EXPECT_EQ(game::GameStateManager::GAME_STATE, game::GameState::MENU);
  // Leaving through Restart reports the run as failed, once, under the level number the player
  // sees: 1 for saved level 0.
  EXPECT_EQ(Publisher().events, (std::vector<engine::LevelEvent>{{"started", 1}, {"failed", 1}}));
  EXPECT_TRUE(Shown("PanelGame/Main"));
  EXPECT_EQ(Exceptions(), 0u);
}

}  // namespace
