// The ordinary enemy kinds on their shipped templates: the melee approach, the shield object,
// the ice enemy's immunity, halving and melt, the single-element enemy's sign and weakness, and
// the bender's range, cast cadence, cancelled cast, destroyed element and the reach of every
// element it may cast.
#include "CombatFixture.h"
#include "game/combat/BenderAi.h"
#include "game/combat/MeleeAi.h"
#include "game/combat/MeleeIceManAi.h"
#include "game/combat/MeleeSingularAi.h"
#include "game/player/Earth.h"

namespace {

using namespace combattest;
using engine::Vector3;
using game::eElementType;

// There is no shared set-up: each test loads the enemies it needs, with template overrides where a
// kind has to differ. Hits made with stubs are checked straight away, while movement and casting
// are followed frame by frame at 60 frames a second.
class EnemyKindsTest : public CombatTest {
 protected:
  // Measured between the two origins in three dimensions, so a difference in height counts too.
  static float Distance(engine::Component& a, engine::Component& b) {
    return engine::Math::Distance(a.GetTransform().GetPosition(), b.GetTransform().GetPosition());
  }
  static const std::string& State(game::BaseAi& ai) { return ai.mMeshController->mAnimator->CurrentStateName(); }
};

TEST_F(EnemyKindsTest, EachEnemyLooksALittleDifferentAndCarriesTheWeaponAndShieldOfItsStyle) {
  using Type = game::AiCustimizor::eType;
  // The number is the style's index in both the weapon list and the shield list.
  const std::vector<std::pair<Type, int>> styles = {{Type::HEIST, 0}, {Type::SAMURAI, 1}, {Type::VIKING, 2}};
  std::vector<json> objects;
  for (std::size_t i = 0; i < styles.size(); ++i)
    objects.push_back(Placed("EnemyMeleeShield", "Styled" + std::to_string(i), {3.0f * i, 0, 3},
                             {{"Body:AiCustimizor", {{"Type", static_cast<int>(styles[i].first)}}}}));
  objects.push_back(Placed("EnemyMeleeShield", "Random", {-3, 0, 3}));
  Load(objects);
  // Returning the indices that are switched on lets one comparison prove that the right entry
  // shows and the others do not.
  auto active = [](const std::vector<engine::Ref<engine::GameObject>>& list) {
    std::vector<int> on;
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
      if (list[i]->IsActiveSelf()) on.push_back(i);
    return on;
  };
  for (std::size_t i = 0; i < styles.size(); ++i) {
    auto& ai = Get<game::MeleeAi>("Styled" + std::to_string(i));
    EXPECT_EQ(active(ai.mCustimizer->MeleeWeapons), std::vector<int>{styles[i].second});
    EXPECT_EQ(active(ai.mCustimizer->Shields), std::vector<int>{styles[i].second});
    // The enemy's Shield has to point at the chosen entry, because that is the object a hit hides.
    EXPECT_EQ(ai.Shield.Get(), ai.mCustimizer->Shields[styles[i].second].Get());
  }
  auto& random = Get<game::MeleeAi>("Random");
  // Which entry is picked is left open, but there must be exactly one of each.
  EXPECT_EQ(active(random.mCustimizer->MeleeWeapons).size(), 1u);
  EXPECT_EQ(active(random.mCustimizer->Shields).size(), 1u);
  // The drawn values are kept so that the reset below can be shown not to draw new ones.
  const float scale = random.mCustimizer->GetTransform().GetLocalScale().x;
  const float speed = random.mMeshController->mAnimator->GetSpeed();
  EXPECT_GE(scale, 0.97f);
  EXPECT_LE(scale, 1.03f);
  EXPECT_GE(speed, 0.95f);
  EXPECT_LE(speed, 1.05f);
  random.Reset();
  EXPECT_EQ(random.mCustimizer->GetTransform().GetLocalScale().x, scale) << "the reset keeps the look";
  EXPECT_EQ(random.mMeshController->mAnimator->GetSpeed(), speed);

  // A style whose entry the list lacks carries nothing and says so.
  auto& viking = *Get<game::MeleeAi>("Styled2").mCustimizer;
  // Two entries leave 0 and 1 valid, so index 2 falls just past the end.
  viking.MeleeWeapons.resize(2);
  viking.SetWeapon();
  EXPECT_TRUE(active(viking.MeleeWeapons).empty());
  EXPECT_TRUE(rt.GetLog().Contains("AiCustimizor.MeleeWeapons has no entry 2"));
}

TEST_F(EnemyKindsTest, AMeleeEnemyWalksOrRunsAtThePlayerLosesTheLevelAndStandsWithinAUnit) {
  // The two speeds fall on either side of the switch in animation: 1.5 walks, while 2.5 already
  // runs.
  for (float speed : {1.5f, 2.5f}) {
    SCOPED_TRACE(speed);
    Load({Placed("EnemyMelee", "Melee", {0, 0, 3}, {{"MeleeAi", {{"MovementSpeed", speed}}}})});
    auto& ai = Get<game::MeleeAi>("Melee");
    StartGame();
    ASSERT_GT(FramesUntil([&] { return PlayerFailed(); }, 300), 0) << "it reached the player's hit volume";
    EXPECT_TRUE(rt.GetLog().Contains("fail: enemy reached"));
    // The level is lost before the enemy stops, since the player's hit volume reaches further out
    // than the stopping distance.
    EXPECT_GT(Distance(ai, Player()), 1.0f);
    // Three more seconds let it close in and settle between 0.9 and 1 unit, which also shows that
    // it keeps coming after the loss.
    Frames(180);
    EXPECT_LE(Distance(ai, Player()), 1.0f);
    EXPECT_GT(Distance(ai, Player()), 0.9f);
    EXPECT_EQ(State(ai), speed < 2.5f ? "Walk" : "Run") << "still walking on the spot";
    EXPECT_EQ(Exceptions(), 0u);
  }
}

TEST_F(EnemyKindsTest, TheShieldObjectGoesAtTheFirstTouchAndComesBackWithTheReset) {
  Load({Placed("EnemyMeleeShield", "Melee", {0, 0, 3}),
        Placed("EnemyIceMan", "Ice", {3, 0, 3}, {{"MeleeIceManAi", {{"HasShield", true}}}})});
  auto& melee = Get<game::MeleeAi>("Melee");
  ASSERT_TRUE(melee.Shield);
  EXPECT_TRUE(melee.Shield->IsActiveSelf());
  // The stub is 2 units in front of the enemy at z = 4. The push of 7.5 runs straight along z, as
  // earth drives away from the player.
  melee.OnElementTouched(Stub(eElementType::EARTH, {0, 1, 2}));
  EXPECT_FALSE(melee.Shield->IsActiveSelf());
  EXPECT_EQ(melee._Health, 10) << "the hit was absorbed";
  EXPECT_NEAR(engine::Math::Distance(melee.mRigidbody->GetVelocity(), {0, 0, 7.5f}), 0, 1e-4f);
  melee.Reset();
  EXPECT_TRUE(melee.Shield->IsActiveSelf());
  EXPECT_TRUE(melee._HasShield);

  // Water on ice: the shield object is knocked away, nothing else happens.
  auto& ice = Get<game::MeleeIceManAi>("Ice");
  const Vector3 at = ice.GetTransform().GetPosition();
  ice.OnElementTouched(Stub(eElementType::WATER, at - Vector3(0, 0, 1)));
  EXPECT_FALSE(ice.Shield->IsActiveSelf());
  // Unlike the melee enemy above, the flag stays set while the object is hidden, so the two can
  // disagree on this kind.
  EXPECT_TRUE(ice._HasShield);
  EXPECT_EQ(ice._Health, 10);
  EXPECT_EQ(ice.mRigidbody->GetVelocity(), Vector3(0));
  EXPECT_EQ(ice.GetTransform().GetPosition(), at);
}

TEST_F(EnemyKindsTest, TheIceEnemyTakesTwoEarthsAndMeltsOnFireBeforeItCountsAsDead) {
  Load({Placed("EnemyIceMan", "Ice", {0, 0, 3}), Placed("EnemyIceMan", "Ice2", {3, 0, 3})});
  auto& ice = Get<game::MeleeIceManAi>("Ice");
  ice.OnElementTouched(Stub(eElementType::EARTH, {0, 1, 2}));
  // An earth takes 5 of the 10 points here, while a single cast one kills the plain melee enemy.
  EXPECT_EQ(ice._Health, 5);
  ice.OnElementTouched(Stub(eElementType::EARTH, {0, 1, 2}));
  EXPECT_TRUE(ice.IsDead) << "the second earth kills the ordinary way";
  // A full scale shows that the ordinary death did not go through the melt.
  EXPECT_EQ(ice.GetTransform().GetLocalScale(), Vector3(1));

  ice.Reset();
  ice.OnElementTouched(Stub(eElementType::FIRE, {0, 1, 2}));
  EXPECT_TRUE(ice.IsMelting);
  // IsDead turns true at the end of the melt, so until then IsMelting is the one sign that the
  // enemy is finished.
  EXPECT_FALSE(ice.IsDead) << "still a target while it melts";
  EXPECT_FALSE(ice.IsMoveEnabled);
  EXPECT_NE(Scene().Find("Melted"), nullptr) << "a puddle under it";
  // No frame has run since the hit, so the touch itself must do the first step of shrinking.
  EXPECT_LT(ice.GetTransform().GetLocalScale().x, 1.0f) << "the first shrink is in the frame of the hit";
  ice.OnElementTouched(Stub(eElementType::FIRE, {0, 1, 2}));  // a second fire only pushes
  // The second fire does not restart the melt, otherwise this count would still come out near 30
  // but from a smaller scale.
  const int frames = FramesUntil([&] { return ice.IsDead; }, 120);
  EXPECT_NEAR(frames, 30, 1) << "from a scale of 1 the melt takes about half a second";
  EXPECT_EQ(ice.GetTransform().GetLocalScale(), Vector3(0));
  ice.Reset();
  EXPECT_FALSE(ice.IsMelting);
  EXPECT_EQ(ice.GetTransform().GetLocalScale(), Vector3(1));

  // Any other element during the melt is the ordinary death at once, and the melt stops.
  auto& ice2 = Get<game::MeleeIceManAi>("Ice2");
  ice2.OnElementTouched(Stub(eElementType::FIRE, {3, 1, 2}));
  // Five of about 30 frames leave the enemy partly shrunk, so a melt that went on would show in
  // the scale compared below.
  Frames(5);
  ice2.OnElementTouched(Stub(eElementType::AIR, {3, 1, 2}));
  EXPECT_TRUE(ice2.IsDead);
  const Vector3 scale = ice2.GetTransform().GetLocalScale();
  Frames(10);
  EXPECT_EQ(ice2.GetTransform().GetLocalScale(), scale);
}

TEST_F(EnemyKindsTest, TheSingleElementEnemyShowsItsShapeAndOnlyItsElementHurtsTenfold) {
  Load({Placed("EnemySingular", "Singular", {0, 0, 3})});
  auto& ai = Get<game::MeleeSingularAi>("Singular");
  EXPECT_EQ(ai.mTarget->GetSprite().name, "Triangle");
  // The shape appears when the run starts and wakes the stage, and it goes again with the enemy's
  // death.
  EXPECT_FALSE(ai.mTarget->GetGameObject().IsActiveSelf()) << "hidden until its stage is fought";
  StartGame();
  EXPECT_TRUE(ai.mTarget->GetGameObject().IsActiveSelf());

  // With 150 points, a fire hit of 10 counts as 100 and leaves 50. The second takes health below
  // zero and kills.
  ai.Health = ai._Health = 150;
  // A real earth is cast so that its breaking can be checked even though it does no damage.
  auto earth = game::FactoryElement::instance->Bend(eElementType::EARTH, {0, 1, 2}, engine::Math::Forward, nullptr,
                                                    game::eOwner::PLAYER);
  ai.OnElementTouched(*earth);
  EXPECT_EQ(ai._Health, 150);
  EXPECT_TRUE(static_cast<game::Earth&>(*earth).IsCrashed);
  const Vector3 v = ai.mRigidbody->GetVelocity();
  EXPECT_NEAR(glm::length(v), 7.5f, 1e-4f) << "pushed all the same";
  ai.TakeHit(10, eElementType::FIRE, engine::Math::Forward);
  EXPECT_EQ(ai._Health, 50);
  ai.TakeHit(10, eElementType::FIRE, engine::Math::Forward);
  EXPECT_TRUE(ai.IsDead);
  EXPECT_FALSE(ai.mTarget->GetGameObject().IsActiveSelf());
}

TEST_F(EnemyKindsTest, ABenderExactlyTenUnitsAwayNeitherWalksNorCasts) {
  // No ground and no gravity: nothing moves it off the exact distance but itself.
  Load({Placed("EnemyBender", "Bender", {0, 0, 9}, {{"Rigidbody", {{"useGravity", false}}}})}, false);
  auto& bender = Get<game::BenderAi>("Bender");
  // The test rests on exactly 10 units: 9 in the stage plus the stage's own z of 1, with the
  // player at the origin.
  ASSERT_EQ(Distance(bender, Player()), 10.0f);
  // Woken directly because StartGame would send the player walking and change the distance.
  bender.ActivateAi();
  // Five seconds is longer than a full cast cycle of 4.5, so a bender that could cast would have
  // done so.
  Frames(300);
  EXPECT_EQ(bender.GetTransform().GetPosition(), Vector3(0, 0, 10));
  EXPECT_FALSE(bender.CurrentBendElement);
  EXPECT_EQ(State(bender), "Idle");
  EXPECT_EQ(Scene().Find("Earth"), nullptr);
}

TEST_F(EnemyKindsTest, ABenderInRangeCastsEveryFourAndAHalfSecondsUnlessAHitSetsItDodging) {
  Load({Placed("EnemyBender", "Bender", {0, 0, 9})});
  auto& bender = Get<game::BenderAi>("Bender");
  bender.Health = bender._Health = 1000;
  StartGame();
  // Casts land where the stand is: the player's hit volume takes the first and the level is lost.
  std::vector<int> casts;
  engine::GameObject* last = nullptr;
  int attack = -1, hit = -1;
  bool wasAttacking = false;
  // Sixteen seconds are 960 frames. The latest third cast allowed below falls at 106 + 271 + 541 =
  // 918, which fits.
  for (int f = 1; f <= 60 * 16; ++f) {
    Frame();
    engine::GameObject* now = bender.CurrentBendElement.Get();
    // A cast is counted when a new element appears. A destroyed one reads as null, so it ends a
    // cast without starting another.
    if (now && now != last) casts.push_back(f);
    last = now;
    const bool attacking = State(bender) == "Attack";
    // Just the first frame of an attack is recorded, as the timing of the hit is counted from it.
    if (attacking && !wasAttacking) attack = f;
    wasAttacking = attacking;
    // The third attack is answered with a hit half a second in.
    if (casts.size() == 2 && attack > casts[1] && hit < 0 && f == attack + 30) {
      hit = f;
      // Zero damage of no element still sets off the dodge, so the cancelled cast is owed to the
      // dodge and not to an injury.
      bender.TakeHit(0, eElementType::NONE, engine::Math::Forward);
    }
  }
  ASSERT_GE(casts.size(), 3u);
  // At 60 frames a second the waits are 6 to 15, then 30, then 60 frames: 96 to 105 in total, with
  // one frame of slack at the top.
  EXPECT_GE(casts[0], 96);  // 0.1-0.25 s, 0.5 s, the attack, 1 s
  EXPECT_LE(casts[0], 106);
  EXPECT_NEAR(casts[1] - casts[0], 270, 1);
  // Two periods of 270 frames: the cancelled cast loses its turn, and the rhythm carries on
  // unshifted.
  EXPECT_NEAR(casts[2] - casts[1], 540, 1) << "the third cast was cancelled";
  EXPECT_TRUE(PlayerFailed()) << "the bender's earth reached the player";
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(EnemyKindsTest, AHitOnTheBenderDestroysTheElementItCastLast) {
  Load({Placed("EnemyBender", "Bender", {0, 0, 9})});
  auto& bender = Get<game::BenderAi>("Bender");
  StartGame();
  ASSERT_GT(FramesUntil([&] { return static_cast<bool>(bender.CurrentBendElement); }, 200), 0);
  // A reference of its own is kept, because the bender's field is cleared too and could not show
  // that the object itself is gone.
  engine::Ref<engine::GameObject> element = bender.CurrentBendElement;
  EXPECT_EQ(element->GetComponent<game::BaseElement>()->Owner, game::eOwner::ENEMY);
  bender.OnElementTouched(Stub(eElementType::AIR, {0, 1, 9}));
  // The destruction is checked after a frame has run.
  Frame();
  EXPECT_FALSE(element);
  EXPECT_FALSE(bender.CurrentBendElement);
  bender.TakeHit(0, eElementType::NONE, engine::Math::Forward);  // nothing left to destroy
  bender.OnDie(eElementType::NONE);
  // A dead bender's body is free to turn on every axis, whereas the melee enemy keeps its X
  // rotation frozen.
  EXPECT_EQ(bender.mRigidbody->GetConstraints(), engine::RigidbodyConstraints::None);
  bender.Reset();
  EXPECT_EQ(bender.mRigidbody->GetConstraints(), engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(EnemyKindsTest, EveryBenderLeftAloneLosesTheLevelFromItsStandWithAWarningSecondFirst) {
  for (const char* element : {"FIRE", "WATER", "AIR", "EARTH", "ELECTRIC"}) {
    SCOPED_TRACE(element);
    Load({Placed("EnemyBender", "Bender", {0, 0, 19}, {{"BenderAi", {{"ElementType", element}}}})});
    auto& bender = Get<game::BenderAi>("Bender");
    ASSERT_EQ(Distance(bender, Player()), 20.0f);
    // Cleared before the run so that the messages checked below come from this element's round and
    // not an earlier one.
    rt.GetLog().Clear();
    StartGame();
    int attack = -1, frame = 0;
    bool wasAttacking = false;
    // The limit of 20 seconds ends the loop if the player is not hit, and the assertion after it
    // then reports the element.
    while (!PlayerFailed() && frame < 60 * 20) {
      Frame();
      ++frame;
      const bool attacking = State(bender) == "Attack";
      // Overwritten by each new attack, so it ends up holding the start of the last one before the
      // loss.
      if (attacking && !wasAttacking) attack = frame;
      wasAttacking = attacking;
    }
    ASSERT_TRUE(PlayerFailed()) << "its cast never reached the player";
    // It started 20 units away, so it must have closed the gap to its casting range of 10.
    EXPECT_LE(Distance(bender, Player()), 10.0f) << "it cast from its stand";
    EXPECT_GE(frame - attack, 60) << "the attack shows a second before anything can touch the player";
    EXPECT_TRUE(rt.GetLog().Contains("fail: bender hit"));
    // The loss must come from the cast and not from the bender walking into the player.
    EXPECT_FALSE(rt.GetLog().Contains("fail: enemy reached"));
    EXPECT_EQ(Exceptions(), 0u);
  }
}

}  // namespace
