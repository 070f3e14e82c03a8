// The rules table against the game: every shipped kind of enemy and trap touched by every element
// through its own contact hook, and what each touch did compared with the tiers the table gives
// that kind; and each element cast by the player at an enemy just within and just beyond its reach.
#include <algorithm>
#include <array>
#include <map>

#include "../combat/CombatFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/BaseTrap.h"
#include "game/combat/FoeRules.h"

namespace {

using namespace combattest;
using game::eElementType;

// One template of each kind the table speaks of; the singular enemy shows fire.
const char* const kFoePrefabs[] = {"EnemyMelee",  "EnemyMeleeShield", "EnemyIceMan", "EnemySingularFire",
                                   "EnemyBender", "BossBig",          "BossIceBig",  "BossRunner",
                                   "TrapDoor",    "TrapIce",          "TrapFire"};

class ElementRulesTest : public CombatTest {
 protected:
  // An element of `type` as its touch collider reaches a foe: tagged, under the element, far off.
  engine::Collider& Touch(eElementType type) {
    engine::GameObject& o = Stub(type, {0, 0, -40}).GetGameObject();
    o.SetTag("Element");
    return *o.AddComponent<engine::BoxCollider>();
  }
};

TEST_F(ElementRulesTest, EachKindTakesEachElementAsItsTiersSay) {
  // What one touch of each element did to each kind: health taken from an enemy, 1 for a trap
  // that went down, 0 for nothing.
  std::map<std::string, std::array<float, 5>> did;
  std::map<std::string, eElementType> own;
  std::map<std::string, const game::FoeRules*> rulesOf;
  for (eElementType e : game::kElements) {
    std::vector<json> placed;
    for (std::size_t i = 0; i < std::size(kFoePrefabs); ++i)
      placed.push_back(Placed(kFoePrefabs[i], kFoePrefabs[i], {8.0f * static_cast<float>(i) - 40, 0, 6}));
    Load(placed);
    std::vector<std::pair<std::string, game::BaseTrap*>> traps;
    for (const char* prefab : kFoePrefabs) {
      engine::GameObject& o = Find(prefab);
      if (auto* ai = o.GetComponent<game::BaseAi>()) {
        rulesOf[prefab] = &game::RulesOf(*ai);
        own[prefab] = game::OwnElementOf(*ai);
        ai->_HasShield = false;  // the shield takes any first touch, whatever the element
        const float before = ai->_Health;
        ai->OnTriggerEnter(Touch(e));
        did[prefab][static_cast<int>(e)] = before - ai->_Health;
      } else {
        auto* trap = o.GetComponent<game::BaseTrap>();
        ASSERT_TRUE(trap) << prefab;
        rulesOf[prefab] = &game::RulesOf(*trap);
        trap->OnTriggerEnter(Touch(e));
        traps.emplace_back(prefab, trap);
      }
    }
    Frames(240);  // a door waits a second before it burns down
    for (auto& [prefab, trap] : traps) did[prefab][static_cast<int>(e)] = trap->IsDone ? 1 : 0;
    EXPECT_EQ(Exceptions(), 0u);
  }

  for (const char* prefab : kFoePrefabs) {
    const game::FoeRules& rules = *rulesOf[prefab];
    SCOPED_TRACE(std::string(prefab) + " (" + std::string(rules.component) + ")");
    const auto& hit = did[prefab];
    const auto of = [&](eElementType e) { return hit[static_cast<int>(e)]; };
    const eElementType shows = own.count(prefab) ? own[prefab] : eElementType::NONE;
    EXPECT_EQ(rules.onlyItsOwnElement, shows != eElementType::NONE);
    const game::ElementSet hurting = game::Hurting(rules, shows);
    for (eElementType e : game::kElements)
      EXPECT_EQ(of(e) > 0, hurting.Has(e))
          << engine::EnumNames<eElementType>::values[static_cast<int>(e)] << " did " << of(e);
    // Best first: nothing in a tier does less than anything in a later one.
    for (std::size_t t = 0; t + 1 < rules.tiers.size(); ++t)
      for (eElementType better : game::kElements)
        for (eElementType worse : game::kElements)
          if (rules.tiers[t].Has(better) && rules.tiers[t + 1].Has(worse)) {
            EXPECT_GE(of(better), of(worse));
          }
    // Holding back for the best is worth it only where it does ten times what the next tier does.
    if (!rules.tiers[1].Empty()) {
      float best = 1e9f, next = 0;
      for (eElementType e : game::kElements) {
        if (rules.tiers[0].Has(e)) best = std::min(best, of(e));
        if (rules.tiers[1].Has(e)) next = std::max(next, of(e));
      }
      EXPECT_EQ(rules.waitForBest, best >= 10 * next) << best << " against " << next;
    }
  }

  // Every row of the table was driven here.
  for (const game::FoeRules& rules : game::kFoes) {
    bool driven = false;
    for (const auto& [prefab, row] : rulesOf) driven = driven || row == &rules;
    EXPECT_TRUE(driven) << rules.component << " has rules but no template above";
  }
}

TEST_F(ElementRulesTest, EachElementCastTouchesAnEnemyJustWithinItsReachAndNotJustBeyond) {
  for (eElementType e : game::kElements) {
    // A boulder's roll ends less sharply than a stream or a strike.
    const float edge = e == eElementType::EARTH ? 1.5f : 0.1f;
    for (bool within : {true, false}) {
      const float distance = game::Reach(e) + (within ? -edge : edge);
      SCOPED_TRACE(std::string(engine::EnumNames<eElementType>::values[static_cast<int>(e)]) + " at " +
                   std::to_string(distance));
      // Ground far past the boulder's roll.
      Load({Placed("EnemyMelee", "Target", {0, 0, distance - kStageZ})}, true, {}, [](json& scene) {
        for (auto& o : scene["objects"])
          if (o["name"] == "Ground") o["components"][0]["size"] = {400, 1, 400};
      });
      auto& ai = Get<game::BaseAi>("Target");
      ASSERT_NEAR(engine::Math::Distance(Player().GetTransform().GetPosition(), ai.GetTransform().GetPosition()),
                  distance, 1e-3f);
      ASSERT_TRUE(PlayerCast(e));
      Frames(200);
      EXPECT_EQ(ai._Health < ai.Health, within);
    }
  }
}

}  // namespace
