// The bosses on their shipped templates: the big boss's own damage model and its bar, the ice
// big boss's scaled model and melt, the runner boss's shield in front of its bar, and the bar's
// life cycle and turn to the camera.
#include "CombatFixture.h"
#include "game/combat/MeleeBigBoss.h"
#include "game/combat/MeleeIceManBigBoss.h"
#include "game/combat/MeleeRunnerBoss.h"

namespace {

using namespace combattest;
using engine::Vector3;
using game::eElementType;

// Each test starts from a freshly loaded scene holding three bosses side by side at x = -4, 0 and
// 4, plus a tilted camera tagged MainCamera. The tests wake a boss with ActivateAi, call TakeHit
// directly, then read health, bar fill and body velocity through the static helpers. Those values
// are checked straight after the hit, while animator states are checked only after a Frame.
class BossTest : public CombatTest {
 protected:
  void SetUp() override {
    Load(
        {Placed("BossBig", "Big", {0, 0, 5}), Placed("BossIceBig", "IceBig", {4, 0, 5}),
         Placed("BossRunner", "Runner", {-4, 0, 5})},
        true,
        {{{"name", "View"}, {"tag", "MainCamera"}, {"rotation", {15, 20, 0}}, {"components", {{{"type", "Camera"}}}}}});
  }
  static float Bar(game::BaseBoss& b) { return b.mCanvas->imgFront->GetFillAmount(); }
  // Asks for the state in the hierarchy, so a bar under an inactive parent also counts as hidden.
  static bool BarShown(game::BaseBoss& b) { return b.mCanvas->GetGameObject().IsActiveInHierarchy(); }
  static const std::string& State(game::BaseAi& ai) { return ai.mMeshController->mAnimator->CurrentStateName(); }
  static Vector3 Velocity(game::BaseAi& ai) { return ai.mRigidbody->GetVelocity(); }
  // Unit length, (1/3, 2/3, 2/3): the upward part tells a push along the full hit from a flattened
  // one.
  const Vector3 dir = engine::Math::Normalized({1, 2, 2});
};

TEST_F(BossTest, TheBigBossPushesAlongTheFullHitDodgesButNotOnFireAndTakesAirDuringADodge) {
  auto& boss = Get<game::MeleeBigBoss>("Big");
  EXPECT_EQ(boss.Health, 100);
  EXPECT_FALSE(BarShown(boss));
  boss.ActivateAi();
  EXPECT_TRUE(BarShown(boss));

  boss.TakeHit(10, eElementType::EARTH, dir);
  EXPECT_EQ(boss._Health, 90);
  EXPECT_FLOAT_EQ(Bar(boss), 0.9f);
  EXPECT_NEAR(engine::Math::Distance(Velocity(boss), dir * 5.0f), 0, 1e-4f);
  Frame();
  EXPECT_EQ(State(boss), "Dodging Back");

  // Clears the push of the earth hit, so that a zero velocity afterwards proves the air hit added
  // none.
  boss.mRigidbody->SetVelocity(Vector3(0));
  boss.TakeHit(2, eElementType::AIR, dir);
  EXPECT_EQ(boss._Health, 88) << "damage lands during a dodge";
  EXPECT_FLOAT_EQ(Bar(boss), 0.88f);
  EXPECT_EQ(Velocity(boss), Vector3(0)) << "but no push";

  boss.Reset();
  // Lands before ActivateAi is called again. The push is a quarter of what ten points of earth
  // gave, 1.25 against 5.
  boss.TakeHit(10, eElementType::FIRE, dir);
  EXPECT_NEAR(engine::Math::Distance(Velocity(boss), dir * 1.25f), 0, 1e-4f);
  Frame();
  EXPECT_NE(State(boss), "Dodging Back");
  EXPECT_EQ(Scene().Find("Burn"), nullptr) << "fire leaves no mark on it";

  boss.Reset();
  EXPECT_FALSE(BarShown(boss));
  EXPECT_EQ(Bar(boss), 1.0f);
  boss.ActivateAi();
  boss._HasShield = true;  // it has no use for one
  // Exactly the full health, so the boss dies only if the shield flag set above absorbs nothing.
  // The push checked below is 10, not the 50 that the earth hit's half unit per point would give.
  boss.TakeHit(100, eElementType::WATER, dir);
  EXPECT_TRUE(boss.IsDead);
  EXPECT_EQ(Bar(boss), 0.0f);
  EXPECT_TRUE(BarShown(boss)) << "the empty bar stays up";
  EXPECT_NEAR(engine::Math::Distance(Velocity(boss), dir * 10.0f), 0, 1e-4f);
  EXPECT_EQ(boss.mRigidbody->GetConstraints(), engine::RigidbodyConstraints::None);
}

TEST_F(BossTest, TheIceBigBossFeelsOnlyEarthAirAndFireAndMeltsOnAKillingFire) {
  auto& boss = Get<game::MeleeIceManBigBoss>("IceBig");
  boss.ActivateAi();
  for (eElementType ignored : {eElementType::WATER, eElementType::ELECTRIC, eElementType::NONE}) {
    // Zeroed on every pass, so each ignored element is checked on its own.
    boss.mRigidbody->SetVelocity(Vector3(0));
    boss.TakeHit(10, ignored, dir);
    EXPECT_EQ(boss._Health, 100);
    EXPECT_EQ(Velocity(boss), Vector3(0));
  }
  Frame();
  EXPECT_NE(State(boss), "Dodging Back");
  boss.TakeHit(10, eElementType::EARTH, dir);
  boss.TakeHit(2, eElementType::AIR, dir);
  // The two hits total 12 points but cost 6, half their nominal damage.
  EXPECT_EQ(boss._Health, 94);

  boss.Reset();
  // Ten points of fire empty all 100 health, yet death waits for the melt to end, 29 to 31 frames
  // later.
  boss.TakeHit(10, eElementType::FIRE, dir);
  EXPECT_EQ(boss._Health, 0);
  EXPECT_TRUE(boss.IsMelting);
  EXPECT_FALSE(boss.IsDead);
  ASSERT_NEAR(FramesUntil([&] { return boss.IsDead; }, 120), 30, 1);
  EXPECT_EQ(boss.GetTransform().GetLocalScale(), Vector3(0));
  EXPECT_EQ(boss.mRigidbody->GetConstraints(), engine::RigidbodyConstraints::None);
  boss.Reset();
  EXPECT_FALSE(boss.IsMelting);
  EXPECT_EQ(boss.GetTransform().GetLocalScale(), Vector3(1));
}

TEST_F(BossTest, TheRunnerBossShieldTakesTheFirstHitAndTheBarFollowsTheOrdinaryModel) {
  auto& boss = Get<game::MeleeRunnerBoss>("Runner");
  EXPECT_FALSE(BarShown(boss));
  boss.ActivateAi();
  EXPECT_TRUE(BarShown(boss));
  boss.TakeHit(10, eElementType::EARTH, dir);
  EXPECT_EQ(Bar(boss), 1.0f);
  EXPECT_EQ(boss._Health, boss.Health);
  boss.TakeHit(10, eElementType::EARTH, dir);
  EXPECT_FLOAT_EQ(Bar(boss), (boss.Health - 10) / boss.Health);
  // The height is dropped without stretching the rest back to full length: the expected velocity
  // is (2.5, 0, 5).
  EXPECT_NEAR(engine::Math::Distance(Velocity(boss), {dir.x * 7.5f, 0, dir.z * 7.5f}), 0, 1e-4f) << "flattened";
}

TEST_F(BossTest, TheBarFacesTheWayTheMainCameraLooks) {
  auto& boss = Get<game::MeleeBigBoss>("Big");
  boss.ActivateAi();
  Frame();
  // The camera is pitched 15 and yawed 20, so a bar left unrotated would not match it.
  const auto view = Find("View").GetTransform().GetRotation();
  const auto bar = boss.mCanvas->GetTransform().GetRotation();
  EXPECT_LT(engine::Math::Angle(bar, view), 0.01f);
  EXPECT_EQ(Exceptions(), 0u);
}

}  // namespace
