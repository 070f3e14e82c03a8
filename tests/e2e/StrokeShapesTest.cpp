// The bot's strokes, drawn frame by frame on a real draw surface and classified with the
// shipped templates: every element's shape must cast that element, whatever the hand's style.
#include <gtest/gtest.h>

#include <optional>

#include "bot/StrokeShapes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/GameModule.h"
#include "game/drawing/GestureManager.h"
#include "game/drawing/GestureResult.h"
#include "game/drawing/IMenuGameObserver.h"
#include "game/flow/GameStateManager.h"
#include "game/ui/MenuGame.h"
#include "scenes/DrawSurfaceScene.h"
#include "support/ShippedAssets.h"

namespace {

using game::eElementType;

using app::StrokeCollector;

// The draw area as the game's canvas lays it out: the bottom 40 % of a 1080 × 1920 screen.
const std::string kScene =
    app::DrawSurfaceScene(R"("anchorMin": [0, 0], "anchorMax": [1, 0.4], "pivot": [0.5, 0], "sizeDelta": [0, 0])");

TEST(StrokeShapes, EveryStyleOfEveryShapeCastsItsElement) {
  engine::Runtime rt(sigiltest::FakesWithShippedResources(), sigiltest::ShippedOptions());
  engine::RegisterUiModule(rt);
  game::RegisterGame(rt);
  rt.Registry().Add<StrokeCollector>("StrokeCollector");
  rt.LoadSceneFromText(kScene, "Strokes");
  rt.Step(1.0f / 60);
  auto* collector = rt.GetScene()->FindObjectOfType<StrokeCollector>();
  game::MenuGame::instance->SetObserver(collector);
  game::GameStateManager::GAME_STATE = game::GameState::GAME;
  const engine::UiRect area =
      game::MenuGame::instance->DrawArea->GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect();

  engine::Random random(11);
  for (eElementType element :
       {eElementType::EARTH, eElementType::AIR, eElementType::FIRE, eElementType::WATER, eElementType::ELECTRIC}) {
    int right = 0;
    constexpr int kStrokes = 40;
    for (int i = 0; i < kStrokes; ++i) {
      const auto path = app::FingerPath(element, app::HumanStyle(element, random), area, random);
      ASSERT_GT(path.size(), 10u);
      // A hand's pace: several frames to a stroke, no frame's move much beyond a sample's spacing.
      for (std::size_t k = 1; k < path.size(); ++k) EXPECT_LT(engine::Math::Distance(path[k - 1], path[k]), 60.0f);
      for (const auto& p : path) EXPECT_TRUE(area.Contains(p));
      collector->stroke.reset();
      for (const auto& p : path) {
        rt.GetInput().FeedPointer(true, p);
        rt.Step(1.0f / 60);
      }
      rt.GetInput().FeedPointer(false, path.back());
      rt.Step(1.0f / 60);
      ASSERT_TRUE(collector->stroke);
      const game::GestureResult result = game::GestureManager::instance->Check(*collector->stroke);
      if (game::ElementFor(result) == element) ++right;
    }
    EXPECT_EQ(right, kStrokes) << engine::EnumNames<eElementType>::names[static_cast<int>(element)];
  }
  game::GameStateManager::GAME_STATE = game::GameState::MENU;
}

}  // namespace
