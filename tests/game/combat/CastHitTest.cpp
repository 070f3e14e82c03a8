// Every enemy kind hit by a real cast from the player's casting point, the element reaching it
// through the physics world: the hit lands as that kind takes it.
#include <functional>

#include "CombatFixture.h"
#include "game/combat/BaseBoss.h"
#include "game/combat/MeleeAi.h"
#include "game/combat/MeleeIceManAi.h"
#include "game/combat/MeleeIceManBigBoss.h"
#include "game/player/Earth.h"

namespace {

using namespace combattest;
using game::eElementType;

class CastHitTest : public CombatTest {};

TEST_F(CastHitTest, EachKindTakesACastElementThroughThePhysicsWorld) {
  struct Row {
    const char* prefab;
    eElementType cast;
    std::function<void(game::BaseAi&)> check;
  };
  auto dead = [](game::BaseAi& ai) { EXPECT_TRUE(ai.IsDead); };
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
         EXPECT_EQ(ai._Health, 10);
         EXPECT_FALSE(ai._HasShield);
         EXPECT_FALSE(static_cast<game::MeleeAi&>(ai).Shield->IsActiveSelf());
       }},
      {"EnemyMelee", eElementType::AIR, health(8)},
      {"EnemyIceMan", eElementType::WATER, health(10)},
      {"EnemyIceMan", eElementType::EARTH, health(5)},
      {"EnemyIceMan", eElementType::FIRE,
       [](game::BaseAi& ai) {
         EXPECT_TRUE(ai.IsDead);
         EXPECT_TRUE(static_cast<game::MeleeIceManAi&>(ai).IsMelting);
         EXPECT_EQ(ai.GetTransform().GetLocalScale(), engine::Vector3(0));
       }},
      {"EnemySingular", eElementType::EARTH, health(10)},
      {"EnemySingular", eElementType::FIRE, dead},
      {"EnemyBender", eElementType::ELECTRIC, dead},
      {"BossBig", eElementType::EARTH,
       [](game::BaseAi& ai) {
         EXPECT_EQ(ai._Health, 90);
         EXPECT_FLOAT_EQ(static_cast<game::BaseBoss&>(ai).mCanvas->imgFront->GetFillAmount(), 0.9f);
       }},
      {"BossIceBig", eElementType::ELECTRIC, health(100)},
      {"BossIceBig", eElementType::FIRE,
       [](game::BaseAi& ai) { EXPECT_TRUE(ai.IsDead && static_cast<game::MeleeIceManBigBoss&>(ai).IsMelting); }},
      {"BossRunner", eElementType::WATER,
       [](game::BaseAi& ai) {
         EXPECT_FALSE(ai._HasShield);
         EXPECT_EQ(ai._Health, ai.Health);
         EXPECT_EQ(static_cast<game::BaseBoss&>(ai).mCanvas->imgFront->GetFillAmount(), 1.0f);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.prefab) + " hit by " +
                 std::string(engine::EnumNames<eElementType>::names[static_cast<int>(row.cast)]));
    Load({Placed(row.prefab, "Target", {0, 0, 3})});
    auto& ai = Get<game::BaseAi>("Target");
    auto element = PlayerCast(row.cast);
    ASSERT_TRUE(element);
    Frames(150);
    row.check(ai);
    if (row.cast == eElementType::EARTH) {
      EXPECT_TRUE(!element || static_cast<game::Earth&>(*element).IsCrashed) << "the boulder broke on it";
    }
    EXPECT_EQ(Exceptions(), 0u);
  }
}

}  // namespace
