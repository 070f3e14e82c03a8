// Every enemy kind hit by a real cast from the player's casting point, the element reaching it
// through the physics world: the hit lands as that kind takes it.
#include <algorithm>
#include <functional>

#include "CombatFixture.h"
#include "engine/gesture/TemplateReader.h"
#include "game/combat/BaseBoss.h"
#include "game/combat/MeleeAi.h"
#include "game/combat/MeleeIceManAi.h"
#include "game/combat/MeleeIceManBigBoss.h"
#include "game/drawing/GestureManager.h"
#include "game/player/Earth.h"

namespace {

using namespace combattest;
using game::eElementType;

// GestureManager::trainingSet is static and outlives the runtime a test builds, so it is emptied
// on both sides of a test. Without that, templates read by the drawing test would still be there
// for whatever runs next in the process.
class CastHitTest : public CombatTest {
 protected:
  CastHitTest() { game::GestureManager::trainingSet.clear(); }
  ~CastHitTest() override { game::GestureManager::trainingSet.clear(); }

  // The flow tests' screen made touchable: a canvas, stretched panels and a draw area along the
  // bottom that hands its press and release to the in-game screen.
  static void MakeDrawAreaLive(json& object) {
    // The empty default lets an unnamed object fall through the name checks below while its
    // children are still visited.
    const std::string name = object.value("name", "");
    // Indexing inserts a null when the key is missing, and the next line turns that null into an
    // array that can be appended to.
    auto& components = object["components"];
    if (components.is_null()) components = json::array();
    const json stretch = {
        {"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    if (name == "Canvas") components.push_back({{"type", "Canvas"}});
    if (name == "PanelGame" || name == "GameView") components.push_back(stretch);
    // The menu's component is already in the scene text, so it is found by type and amended
    // instead of being added a second time.
    if (name == "PanelGame")
      for (auto& c : components)
        if (c["type"] == "MenuGame") c["PrfUIDrawElement"] = "UIDrawElement";
    if (name == "DrawArea") {
      components.push_back({{"type", "RectTransform"},
                            {"anchorMin", {0, 0}},
                            {"anchorMax", {1, 0.35}},
                            {"pivot", {0.5, 0}},
                            {"sizeDelta", {0, 0}}});
      components.push_back({{"type", "Image"}, {"color", {1, 1, 1, 0}}});
      components.push_back({{"type", "PointerEvents"},
                            {"onPointerDown", {{{"target", "p0"}, {"method", "OnDown_Draw"}}}},
                            {"onPointerUp", {{{"target", "p0"}, {"method", "OnUp_Draw"}}}}});
    }
    // The walk goes down through the children, so the nesting depth of the named panels does not
    // matter.
    if (object.contains("children"))
      for (auto& child : object["children"]) MakeDrawAreaLive(child);
  }

  // A shipped template's shape traced by a finger in the middle of the draw area, one frame per
  // point, lifted at the end.
  void Trace(const std::string& file) {
    // A fatal assertion leaves this helper but not the test that called it, and it requires a void
    // return type. The caller therefore goes on to its own assertions.
    std::string error;
    auto data = engine::gesture::ParseTemplateFile(
        std::filesystem::path(SIGIL_SOURCE_DIR) / "assets/Resources/Data/Old" / (file + ".xml"), error);
    ASSERT_TRUE(data) << error;
    // The corners start inverted, so the first point replaces both.
    engine::Vector2 lo(1e9f), hi(-1e9f);
    for (const auto& p : data->Points)
      lo = glm::min(lo, engine::Vector2(p.X, p.Y)), hi = glm::max(hi, engine::Vector2(p.X, p.Y));
    // The longer side becomes 400 pixels and the proportions stay: a 200 by 100 shape gets a scale
    // of 2 and is drawn 400 by 200.
    const float scale = 400 / std::max(hi.x - lo.x, hi.y - lo.y);
    // Declared outside the loop because the release has to happen at the last point traced.
    engine::Vector2 at;
    for (const auto& p : data->Points) {
      // The middle of the bounding box lands on (540, 336), which keeps x within 340 to 740 and y
      // within 136 to 536.
      at = engine::Vector2(540, 336) + (engine::Vector2(p.X, p.Y) - (lo + hi) / 2.0f) * scale;
      rt.GetInput().FeedPointer(true, at);
      Frame();
    }
    rt.GetInput().FeedPointer(false, at);
    Frame();
  }
};

TEST_F(CastHitTest, EachKindTakesACastElementThroughThePhysicsWorld) {
  struct Row {
    const char* prefab;
    eElementType cast;
    std::function<void(game::BaseAi&)> check;
  };
  auto dead = [](game::BaseAi& ai) { EXPECT_TRUE(ai.IsDead); };
  // The threshold is captured by value because the returned check outlives this call.
  auto health = [](float h) {
    return [h](game::BaseAi& ai) {
      EXPECT_EQ(ai._Health, h);
      EXPECT_FALSE(ai.IsDead);
    };
  };
  const Row rows[] = {
      {"EnemyMelee", eElementType::EARTH, dead},
      {"EnemyMeleeShield", eElementType::AIR,
       [](game::BaseAi& ai) {
         // The shield absorbs the whole hit: health stays full, the flag drops and the shield
         // object is hidden.
         EXPECT_EQ(ai._Health, 10);
         EXPECT_FALSE(ai._HasShield);
         EXPECT_FALSE(static_cast<game::MeleeAi&>(ai).Shield->IsActiveSelf());
       }},
      {"EnemyMelee", eElementType::AIR, health(8)},
      {"EnemyIceMan", eElementType::WATER, health(10)},
      {"EnemyIceMan", eElementType::EARTH, health(5)},
      {"EnemyIceMan", eElementType::FIRE,
       [](game::BaseAi& ai) {
         // Death comes at the end of the melt, which takes about 30 frames, so the 150 frames run
         // below are enough to see a scale of zero. IsMelting stays set after death.
         EXPECT_TRUE(ai.IsDead);
         EXPECT_TRUE(static_cast<game::MeleeIceManAi&>(ai).IsMelting);
         EXPECT_EQ(ai.GetTransform().GetLocalScale(), engine::Vector3(0));
       }},
      {"EnemySingular", eElementType::EARTH, health(10)},
      {"EnemySingular", eElementType::FIRE, dead},
      {"EnemyBender", eElementType::ELECTRIC, dead},
      {"BossBig", eElementType::EARTH,
       [](game::BaseAi& ai) {
         // The bar shows the share of health left: 90 of 100 gives 0.9.
         EXPECT_EQ(ai._Health, 90);
         EXPECT_FLOAT_EQ(static_cast<game::BaseBoss&>(ai).mCanvas->imgFront->GetFillAmount(), 0.9f);
       }},
      {"BossIceBig", eElementType::ELECTRIC, health(100)},
      {"BossIceBig", eElementType::FIRE,
       [](game::BaseAi& ai) { EXPECT_TRUE(ai.IsDead && static_cast<game::MeleeIceManBigBoss&>(ai).IsMelting); }},
      {"BossRunner", eElementType::WATER,
       [](game::BaseAi& ai) {
         EXPECT_FALSE(ai._HasShield);
         // Compared with the boss's own maximum, so the row holds whatever health its template
         // sets.
         EXPECT_EQ(ai._Health, ai.Health);
         EXPECT_EQ(static_cast<game::BaseBoss&>(ai).mCanvas->imgFront->GetFillAmount(), 1.0f);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.prefab) + " hit by " +
                 std::string(engine::EnumNames<eElementType>::names[static_cast<int>(row.cast)]));
    // A fresh scene for each row keeps damage from adding up. The stage stands at z = 1, so the
    // target is at z = 4 in the world.
    Load({Placed(row.prefab, "Target", {0, 0, 3})});
    // The reference is used again after the hit, so a killed enemy has to stay in the scene as an
    // object.
    auto& ai = Get<game::BaseAi>("Target");
    auto element = PlayerCast(row.cast);
    ASSERT_TRUE(element);
    Frames(150);
    row.check(ai);
    if (row.cast == eElementType::EARTH) {
      // The reference turns false once the boulder is destroyed, so that is tested before the cast
      // dereferences it.
      EXPECT_TRUE(!element || static_cast<game::Earth&>(*element).IsCrashed) << "the boulder broke on it";
    }
    EXPECT_EQ(Exceptions(), 0u);
  }
}

TEST_F(CastHitTest, AnEarthDrawnOnTheDrawAreaKillsTheLastEnemyAndTheLevelIsWon) {
  Load({Placed("EnemyMelee", "Target", {0, 0, 6})}, true,
       {{{"name", "Gestures"}, {"components", {{{"type", "GestureManager"}, {"Read", true}}}}}}, [](json& scene) {
         // The edit runs after the extra roots have joined the scene and before it is parsed by
         // the runtime.
         for (auto& object : scene["objects"]) MakeDrawAreaLive(object);
       });
  auto& ai = Get<game::BaseAi>("Target");
  StartGame();
  // The stroke waits until the player has arrived at its stand. A result above 0 means the
  // condition was met within the frame limit.
  ASSERT_GT(FramesUntil([&] { return !Player().IsSetPosition; }), 0);
  Trace("earth-3");
  ASSERT_EQ(Scene().FindObjectsOfType<game::Earth>().size(), 1u) << "the stroke cast an earth";
  ASSERT_GT(FramesUntil([&] { return ai.IsDead; }, 120), 0);
  EXPECT_GT(FramesUntil([&] { return game::GameStateManager::GAME_STATE == game::GameState::FINISHING; }, 120), 0);
  // Together with FINISHING this tells a win from a loss.
  EXPECT_FALSE(PlayerFailed());
  EXPECT_EQ(Exceptions(), 0u);
}

}  // namespace
