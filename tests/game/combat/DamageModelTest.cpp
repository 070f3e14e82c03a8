// The enemy base on the shipped melee enemy: the push table by element for a shielded, a
// survived and a killing hit, death's marks and their undoing by the reset, the hit sources,
// and the contact rules.
#include "CombatFixture.h"
#include "game/combat/MeleeAi.h"
#include "game/player/Earth.h"

namespace {

using namespace combattest;
using engine::Vector3;
using game::eElementType;

// Two identical enemies stand at (0, 0, 4) and (3, 0, 4) in the world, and the second serves as a
// control for changes that should stay with the first. The tests mostly call the hit methods
// directly, which makes velocity and health readable at once, while animation states need a frame
// to follow.
class DamageModelTest : public CombatTest {
 protected:
  void SetUp() override { Load({Placed("EnemyMelee", "Melee", {0, 0, 3}), Placed("EnemyMelee", "Other", {3, 0, 3})}); }
  game::MeleeAi& Melee() { return Get<game::MeleeAi>("Melee"); }
  engine::Rigidbody& Body() { return *Melee().mRigidbody; }
  engine::Animator& Anim() { return *Melee().mMeshController->mAnimator; }
  // Counts direct children of the animated body. The push test compares the count before and after
  // a hit, so marks left by earlier rows do not disturb it.
  int BurnMarks() {
    int n = 0;
    for (engine::Transform* c : Melee().mMeshController->GetTransform().Children())
      if (c->GetGameObject().GetName() == "Burn") ++n;
    return n;
  }
  // The vertical part is dropped without normalising again, so a climbing hit pushes less along
  // the ground. With direction (1/3, 2/3, 2/3) and k = 7.5 the result is (2.5, 0, 5).
  static Vector3 Flat(Vector3 d, float k) { return {d.x * k, 0, d.z * k}; }
};

TEST_F(DamageModelTest, PushesFollowTheTableForShieldedSurvivedAndKillingHits) {
  struct Row {
    eElementType type;
    float shielded, survived, killing;  // survived < 0: the velocity stays as it was
  };
  const Row rows[] = {{eElementType::EARTH, 7.5f, 7.5f, 10},  {eElementType::AIR, 7.5f, 12.5f, 10},
                      {eElementType::FIRE, 2.5f, 3.5f, 3.5f}, {eElementType::WATER, 2.5f, 2.5f, 10},
                      {eElementType::ELECTRIC, 2.5f, 5, 10},  {eElementType::NONE, 7.5f, -1, 10}};
  // Left unscoped so that a case converts to a number for the trace text.
  enum Case { Shielded, Survived, Killing };
  const Vector3 dir = engine::Math::Normalized({1, 2, 2});  // the climb must be dropped
  // A non-zero start tells an untouched velocity from a zeroed one, and shows that a push replaces
  // the old velocity instead of adding to it.
  const Vector3 before{0.25f, 0, -0.25f};
  for (const Row& row : rows) {
    for (Case c : {Shielded, Survived, Killing}) {
      SCOPED_TRACE(std::string(engine::EnumNames<eElementType>::names[static_cast<int>(row.type)]) + " case " +
                   std::to_string(c));
      // The reset comes first because it restores health and shield and stops the body, which
      // would undo the set-up that follows.
      Melee().Reset();
      Melee()._HasShield = c == Shielded;
      if (c == Killing) Melee()._Health = 3;  // exactly 0 after the hit
      Body().SetVelocity(before);
      const int marks = BurnMarks();
      Melee().TakeHit(3, row.type, dir);

      const float k = c == Shielded ? row.shielded : c == Survived ? row.survived : row.killing;
      const Vector3 v = Body().GetVelocity();
      const Vector3 want = k < 0 ? before : Flat(dir, k);
      EXPECT_NEAR(engine::Math::Distance(v, want), 0, 1e-4f) << v.x << " " << v.y << " " << v.z;
      // A shield takes all 3 points, a survivor goes from 10 to 7, and 3 minus 3 leaves 0, which
      // already counts as dead.
      EXPECT_EQ(Melee()._Health, c == Shielded ? 10 : c == Survived ? 7 : 0);
      EXPECT_FALSE(Melee()._HasShield);
      EXPECT_EQ(Melee().IsDead, c == Killing);
      // Fire leaves one mark whether or not it kills, but none when the shield takes it.
      EXPECT_EQ(BurnMarks() - marks, row.type == eElementType::FIRE && c != Shielded ? 1 : 0);
      // The animator picks up the trigger in the next frame. A shielded hit sets off the dodge as
      // well.
      Frame();
      EXPECT_EQ(Anim().CurrentStateName(), c == Killing ? "Dead" : "Dodging Back");
    }
  }
}

TEST_F(DamageModelTest, AFireDeathDarkensOnlyThisEnemyLaysItDownAndTheResetUndoesEverything) {
  game::MeleeAi& ai = Melee();
  engine::Transform& t = ai.GetTransform();
  const Vector3 startPos = t.GetPosition();
  // Taken from StartRotation because the body is tilted just below, and the reset has to return to
  // the start and not to that tilt.
  const auto startRot = ai.StartRotation;
  const auto startColour = ai.mRenderers[1]->GetMaterial().color;
  const Vector3 box = ai.mMeshController->mCollider->GetSize();
  // The 20 degree pitch gives death something to level out, and the 210 degree heading shows that
  // the turn survives it.
  t.SetRotation(engine::Math::Euler(20, 210, 0));
  const std::size_t haptics = Haptics();

  // The element is 2 units on the player's side, so the push goes along +z with fire's killing
  // strength of 3.5.
  ai.OnElementTouched(Stub(eElementType::FIRE, startPos + Vector3(0, 0, -2)));
  EXPECT_TRUE(ai.IsDead);
  EXPECT_EQ(BurnMarks(), 1) << "the mark rides on the animated body";
  EXPECT_NEAR(engine::Math::Distance(Body().GetVelocity(), {0, 0, 3.5f}), 0, 1e-4f);
  for (auto& r : ai.mRenderers)
    for (auto& m : r->GetMaterials()) EXPECT_EQ(m.color, engine::Color(0.125f));
  // Both enemies come from one template, so darkening must not write to a material they share.
  EXPECT_EQ(Get<game::MeleeAi>("Other").mRenderers[1]->GetMaterial().color, startColour);
  EXPECT_TRUE(Anim().GetBool("Dead"));
  // The box's height becomes its depth, to match a body lying down.
  EXPECT_EQ(ai.mMeshController->mCollider->GetSize(), Vector3(box.x, box.z, box.z));
  EXPECT_EQ(Body().GetConstraints(), engine::RigidbodyConstraints::FreezeRotationX);
  EXPECT_NEAR(t.Forward().y, 0, 1e-4f) << "the pitch is gone";
  EXPECT_NEAR(t.GetEulerAngles().y, 210, 1e-3f) << "the heading stays";

  // A second death changes nothing.
  ai.mRenderers[0]->GetMaterial().color = engine::Color(1, 0, 0, 1);
  // The red paint above would be overwritten if a second death ran the darkening again.
  ai.OnDie(eElementType::EARTH);
  EXPECT_EQ(ai.mRenderers[0]->GetMaterial().color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(ai.mMeshController->mCollider->GetSize(), Vector3(box.x, box.z, box.z));
  Frames(10);
  EXPECT_GT(Haptics(), haptics);

  ai.Reset();
  EXPECT_FALSE(ai.IsDead);
  EXPECT_EQ(ai._Health, 10);
  EXPECT_EQ(t.GetPosition(), ai.StartPosition);
  EXPECT_EQ(ai.StartPosition, Vector3(0, 0, 4));
  EXPECT_EQ(t.GetRotation(), startRot);
  EXPECT_EQ(Body().GetVelocity(), Vector3(0));
  EXPECT_EQ(Body().GetConstraints(), engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(ai.mRenderers[1]->GetMaterial().color, startColour);
  EXPECT_EQ(ai.mMeshController->mCollider->GetSize(), box);
  EXPECT_EQ(Anim().CurrentStateName(), "Idle");
  EXPECT_FALSE(Anim().GetBool("Dead"));
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(DamageModelTest, EarthAndWaterDriveTheEnemyAwayFromThePlayerTheOthersFromTheElement) {
  game::MeleeAi& ai = Melee();
  // Raising the maximum is enough here, since the reset in each round refills the current health
  // from it.
  ai.Health = 100;                                     // every hit is survived
  const Vector3 at = ai.GetTransform().GetPosition();  // (0, 0, 4); the player is at the origin
  // Beside the enemy, a push from the element points along -x and a push from the player along +z,
  // so the result shows which origin was used.
  const Vector3 aside = at + Vector3(2, 0, 0);         // an element beside the enemy
  struct Row {
    eElementType type;
    Vector3 push;
  };
  for (const Row& r : {Row{eElementType::WATER, {0, 0, 2.5f}}, Row{eElementType::AIR, {-12.5f, 0, 0}},
                       Row{eElementType::ELECTRIC, {-5, 0, 0}}}) {
    ai.Reset();
    ai.OnElementTouched(Stub(r.type, aside));
    EXPECT_NEAR(engine::Math::Distance(Body().GetVelocity(), r.push), 0, 1e-4f);
  }

  // An earth breaks on the enemy even when the shield takes the hit.
  ai.Reset();
  ai._HasShield = true;
  // A real earth is needed because IsCrashed belongs to that type, and a stub is just the base
  // element.
  auto earth = game::FactoryElement::instance->Bend(eElementType::EARTH, aside, engine::Math::Forward, nullptr,
                                                    game::eOwner::PLAYER);
  ai.OnElementTouched(*earth);
  EXPECT_TRUE(static_cast<game::Earth&>(*earth).IsCrashed);
  EXPECT_EQ(ai._Health, 100);
  EXPECT_NEAR(engine::Math::Distance(Body().GetVelocity(), {0, 0, 7.5f}), 0, 1e-4f);

  // Enemies' elements and NONE pass.
  ai.Reset();
  ai.OnElementTouched(Stub(eElementType::FIRE, aside, game::eOwner::ENEMY));
  // A touch by NONE is ignored here, although TakeHit called directly with NONE does push a
  // shielded or dying enemy.
  ai.OnElementTouched(Stub(eElementType::NONE, aside));
  EXPECT_EQ(ai._Health, 100);
  EXPECT_EQ(Body().GetVelocity(), Vector3(0));
  Frame();
  EXPECT_EQ(Anim().CurrentStateName(), "Idle");
}

TEST_F(DamageModelTest, TheDodgeIsNotFiredAgainWhileItPlays) {
  game::MeleeAi& ai = Melee();
  // Both values are set because no reset follows to copy one to the other.
  ai.Health = ai._Health = 100;
  ai.TakeHit(2, eElementType::AIR, engine::Math::Forward);
  Frame();
  ASSERT_EQ(Anim().CurrentStateName(), "Dodging Back");
  ai.TakeHit(2, eElementType::AIR, engine::Math::Forward);
  FramesUntil([&] { return Anim().CurrentStateName() != "Dodging Back"; });
  // One more frame gives a leftover trigger the chance to start a second dodge.
  Frame();
  EXPECT_EQ(Anim().CurrentStateName(), "Idle") << "no trigger was left pending for a second dodge";
}

TEST_F(DamageModelTest, ContactsByWaterVolumeAndByThePlayersBody) {
  game::MeleeAi& ai = Melee();
  const Vector3 at = ai.GetTransform().GetPosition();

  // The player's body within reach: the enemy strikes.
  Player().GetTransform().SetPosition(at - Vector3(0, 0, 1.35f));  // short of its hit volume
  Frame();
  EXPECT_EQ(Anim().CurrentStateName(), "Attack");
  EXPECT_FALSE(ai.IsDead);
  // The player steps back so that its body plays no part in the water check.
  Player().GetTransform().SetPosition(Vector3(0));

  // A "Water" volume drowns it.
  engine::GameObject& lake = Scene().CreateGameObject("Lake");
  lake.SetTag("Water");
  lake.GetTransform().SetPosition(at + Vector3(0, 0.5f, 0));
  auto* box = lake.AddComponent<engine::BoxCollider>();
  // As a trigger the volume reports the overlap without shoving the enemy out.
  box->SetTrigger(true);
  Frames(2);
  EXPECT_TRUE(ai.IsDead);
  // Death does not imply zero health, so code that asks whether an enemy is dead has to read
  // IsDead.
  EXPECT_EQ(ai._Health, 10) << "no hit, a death";
}

}  // namespace
