// Traps, movable props, the collapsible door and the player's hit volume on their shipped
// templates: which element defeats which trap and how fast, the fire trap's flames after a
// reset, pushes by air and water, and who loses the level.
#include "CombatFixture.h"
#include "game/combat/ColapsableDoor.h"
#include "game/combat/DoorTrap.h"
#include "game/combat/DynamicEnv.h"
#include "game/combat/FireTrap.h"
#include "game/combat/IceTrap.h"
#include "game/combat/MeleeAi.h"
#include "game/player/Earth.h"

namespace {

using namespace combattest;
using engine::Vector3;
using game::eElementType;

class HazardsTest : public CombatTest {
 protected:
  // Burning and melting shrink a trap's local y scale from 1, so this one number serves the tests
  // as the progress of both the door and the ice wall.
  static float Height(engine::Component& c) { return c.GetTransform().GetLocalScale().y; }
  // The tests pass the stub straight to OnElementTouched, so a touch happens at an exact frame and
  // needs no flight or collision.
  game::BaseElement& Touch(eElementType type, game::eOwner owner = game::eOwner::PLAYER) {
    return Stub(type, {0, 1, 0}, owner);
  }
  // A door, an ice wall and a fire trap side by side in the first stage.
  struct ThreeTraps {
    // These are references into the loaded scene and own nothing, so they must not be used once
    // that scene is gone.
    game::DoorTrap& door;
    game::IceTrap& ice;
    game::FireTrap& fire;
  };
  ThreeTraps LoadThreeTraps() {
    Load({Placed("TrapDoor", "Door", {-4, 0, 4}, {}, 0), Placed("TrapIce", "Ice", {0, 0, 4}, {}, 0),
          Placed("TrapFire", "Fire", {4, 0, 4}, {}, 0)});
    return {Get<game::DoorTrap>("Door"), Get<game::IceTrap>("Ice"), Get<game::FireTrap>("Fire")};
  }
};

TEST_F(HazardsTest, ADoorBurnsOneSecondAfterTheFireAnIceWallMeltsAtOnceWhoeverCastIt) {
  Load({Placed("TrapDoor", "Door", {-3, 0, 4}, {}, 0), Placed("TrapIce", "Ice", {3, 0, 4}, {}, 0)});
  auto& door = Get<game::DoorTrap>("Door");
  auto& ice = Get<game::IceTrap>("Ice");
  door.OnElementTouched(Touch(eElementType::FIRE));
  ice.OnElementTouched(Touch(eElementType::FIRE, game::eOwner::ENEMY));
  EXPECT_TRUE(door.Fire->IsActiveSelf()) << "flames at once";
  EXPECT_TRUE(ice.Steam->IsActiveSelf());
  EXPECT_LT(Height(ice), 1.0f) << "melting in the frame of the touch";
  // At 60 frames a second, 59 frames are 0.98 s and the two after them bring it to 1.02 s, so the
  // checks bracket the door's one-second wait from both sides.
  Frames(59);
  EXPECT_EQ(Height(door), 1.0f);
  Frames(2);
  EXPECT_LT(Height(door), 1.0f);
  ASSERT_GT(FramesUntil([&] { return door.IsDone && ice.IsDone; }, 300), 0);
  // The door stops shrinking at about a tenth of its height, not at zero. The band leaves room for
  // the size of the last frame's step.
  EXPECT_LE(Height(door), 0.15f);
  EXPECT_GT(Height(door), 0.09f);

  door.Reset();
  ice.Reset();
  EXPECT_FALSE(door.IsDone);
  EXPECT_FALSE(door.Fire->IsActiveSelf());
  EXPECT_FALSE(ice.Steam->IsActiveSelf());
  EXPECT_EQ(door.GetTransform().GetLocalScale(), Vector3(1));
  EXPECT_EQ(ice.GetTransform().GetLocalScale(), Vector3(1));
}

TEST_F(HazardsTest, EachTrapYieldsToItsOneElementOnly) {
  const ThreeTraps traps = LoadThreeTraps();
  game::DoorTrap& door = traps.door;
  game::IceTrap& ice = traps.ice;
  game::FireTrap& fire = traps.fire;
  // The fire trap does not shrink; its progress shows in the emission rate, which is kept here to
  // compare with after the wrong touches.
  const float rate = fire.Fire->GetEmissionRate();
  // Fire is left out here because it defeats both the door and the ice. The second list has fire
  // in place of water, the element that puts the fire trap out.
  for (eElementType t :
       {eElementType::EARTH, eElementType::AIR, eElementType::WATER, eElementType::ELECTRIC, eElementType::NONE}) {
    door.OnElementTouched(Touch(t));
    ice.OnElementTouched(Touch(t));
  }
  for (eElementType t :
       {eElementType::EARTH, eElementType::AIR, eElementType::FIRE, eElementType::ELECTRIC, eElementType::NONE})
    fire.OnElementTouched(Touch(t));
  // 200 frames outlast the door's 60-frame wait, so a burn wrongly started by one of these touches
  // would have begun to show in its height.
  Frames(200);
  EXPECT_FALSE(door.IsDone || ice.IsDone || fire.IsDone);
  EXPECT_EQ(Height(door), 1.0f);
  EXPECT_EQ(Height(ice), 1.0f);
  EXPECT_FALSE(door.Fire->IsActiveSelf());
  EXPECT_FALSE(ice.Steam->IsActiveSelf());
  EXPECT_EQ(fire.Fire->GetEmissionRate(), rate);
}

TEST_F(HazardsTest, TwoFiresBurnADoorTwiceAsFastAndTheFirstToItsFloorFinishesIt) {
  Load({Placed("TrapDoor", "Once", {-3, 0, 4}, {}, 0), Placed("TrapDoor", "Twice", {3, 0, 4}, {}, 0)});
  auto& once = Get<game::DoorTrap>("Once");
  auto& twice = Get<game::DoorTrap>("Twice");
  once.OnElementTouched(Touch(eElementType::FIRE));
  twice.OnElementTouched(Touch(eElementType::FIRE));
  twice.OnElementTouched(Touch(eElementType::FIRE));
  // The first 60 frames are the wait and the other 30 are burning, which catches both doors
  // partway down, before a floor can distort the comparison.
  Frames(60 + 30);
  // Each touch runs its own shrinking sequence on the same scale, so the losses add up: if one
  // fire has taken 0.2 off the height, two should have taken 0.4, within 0.02.
  EXPECT_NEAR(1 - Height(twice), 2 * (1 - Height(once)), 0.02f);
  ASSERT_GT(FramesUntil([&] { return twice.IsDone; }, 200), 0);
  EXPECT_FALSE(once.IsDone);
  EXPECT_GT(Height(twice), 0.05f) << "one sequence stopped at its floor, the other runs on to its own";
  EXPECT_GT(FramesUntil([&] { return once.IsDone; }, 200), 0);
  once.OnElementTouched(Touch(eElementType::FIRE));
  // 80 frames cover the one-second wait plus 20 frames of burning, enough for a wrongly started
  // sequence to lower the door further.
  Frames(80);
  EXPECT_GT(Height(once), 0.05f) << "a touch after the trap is done starts nothing";
}

TEST_F(HazardsTest, ATrapAlreadyAtItsFloorIsDoneAtOnce) {
  const ThreeTraps traps = LoadThreeTraps();
  game::DoorTrap& door = traps.door;
  game::IceTrap& ice = traps.ice;
  game::FireTrap& fire = traps.fire;
  // 0.05 lies below the height where burning and melting stop, and an emission rate of 0 is the
  // same state for the fire, so no trap has anything left to lose.
  door.GetTransform().SetLocalScale({1, 0.05f, 1});
  ice.GetTransform().SetLocalScale({1, 0.05f, 1});
  fire.Fire->SetEmissionRate(0);
  ice.OnElementTouched(Touch(eElementType::FIRE));
  fire.OnElementTouched(Touch(eElementType::WATER));
  door.OnElementTouched(Touch(eElementType::FIRE));
  // No frame has run since the touches, so ice and fire must finish inside OnElementTouched
  // itself. The door still has to sit out its wait.
  EXPECT_TRUE(ice.IsDone);
  EXPECT_TRUE(fire.IsDone);
  EXPECT_FALSE(door.IsDone);
  EXPECT_EQ(FramesUntil([&] { return door.IsDone; }), 60) << "right after its wait";
}

TEST_F(HazardsTest, WaterPutsTheFireOutAndTheResetLightsItAgain) {
  Load({Placed("TrapFire", "Fire", {0, 0, 4}, {}, 0)});
  auto& trap = Get<game::FireTrap>("Fire");
  const float rate = trap.Fire->GetEmissionRate();
  ASSERT_GT(rate, 0);
  trap.OnElementTouched(Touch(eElementType::WATER, game::eOwner::ENEMY));
  const int frames = FramesUntil([&] { return trap.IsDone; });
  // The rate falls by 400 a second, so a rate of 200 would take half a second, or 30 frames. Two
  // frames of slack absorb rounding at either end.
  EXPECT_NEAR(frames, rate / 400 * 60, 2);
  // The last step may carry the rate past zero, hence no test for equality.
  EXPECT_LE(trap.Fire->GetEmissionRate(), 0);
  trap.Reset();
  EXPECT_FALSE(trap.IsDone);
  EXPECT_EQ(trap.Fire->GetEmissionRate(), rate) << "a replayed level shows the fire that wants water";
}

TEST_F(HazardsTest, ThrownEarthShattersOnATrapWithoutDefeatingItAndACastFireBurnsIt) {
  Load({Placed("TrapDoor", "Door", {0, 0, 3}, {}, 0)});
  auto& door = Get<game::DoorTrap>("Door");
  auto earth = PlayerCast(eElementType::EARTH);
  auto& rock = static_cast<game::Earth&>(*earth);
  ASSERT_GT(FramesUntil([&] { return rock.IsCrashed; }, 120), 0);
  // An accepted touch lights the flames at once but shrinks the door a second later, so within
  // these 30 frames the flames are the telling sign.
  Frames(30);
  EXPECT_FALSE(door.Fire->IsActiveSelf());
  EXPECT_EQ(Height(door), 1.0f);

  PlayerCast(eElementType::FIRE);
  ASSERT_GT(FramesUntil([&] { return door.Fire->IsActiveSelf(); }, 60), 0) << "the stream reached the door";
  // Counting starts when the flames appear, so the total must exceed the 60 frames of waiting by
  // the time the shrinking takes.
  EXPECT_GT(FramesUntil([&] { return door.IsDone; }, 400), 60);
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(HazardsTest, AirAndWaterBlowAPropAwayAndTheResetPutsItBack) {
  Load({Placed("EnvDynamic", "Crate", {-3, 0, 3}, {}, 0), Placed("EnvDynamic", "Crate2", {3, 0, 3}, {}, 0)});
  auto& crate = Get<game::DynamicEnv>("Crate");
  auto& crate2 = Get<game::DynamicEnv>("Crate2");
  Frames(10);  // settled on the ground
  const Vector3 start = crate.GetTransform().GetPosition();
  // The stubs stand two units behind the crate on z, so a push away from them would show as speed
  // along +z.
  for (eElementType t : {eElementType::EARTH, eElementType::FIRE, eElementType::ELECTRIC, eElementType::NONE})
    crate.OnElementTouched(Stub(t, start - Vector3(0, 0, 2)));
  Frame();
  EXPECT_LT(glm::length(crate.mRigidbody->GetVelocity()), 0.05f);

  crate.OnElementTouched(Stub(eElementType::AIR, start - Vector3(0, 0, 2)));
  // The offset is taken from this crate's own position, giving both crates the same push geometry
  // so that their speeds can be compared.
  crate2.OnElementTouched(Stub(eElementType::WATER, crate2.GetTransform().GetPosition() - Vector3(0, 0, 2)));
  Frame();
  const float air = crate.mRigidbody->GetVelocity().z;
  const float water = crate2.mRigidbody->GetVelocity().z;
  EXPECT_GT(water, 0.5f);
  // The factor 1.8 leaves a margin below the nominal 2: with water at 1.0, air must exceed 1.8.
  EXPECT_GT(air, 1.8f * water) << "air pushes twice as hard";
  Frames(60);
  EXPECT_GT(crate.GetTransform().GetPosition().z, start.z + 0.5f);

  crate.Reset();
  EXPECT_EQ(crate.GetTransform().GetPosition(), Vector3(-3, 0, 4));
  EXPECT_EQ(crate.mRigidbody->GetVelocity(), Vector3(0));
}

TEST_F(HazardsTest, TheCollapsibleDoorFallsForThePlayersBodyAndNothingElse) {
  Load({Placed("EnvColapsableDoor", "Doorway", {0, 0, 1}, {}, 0)});
  auto& door = Get<game::ColapsableDoor>("Doorway");
  PlayerCast(eElementType::AIR);
  Frames(20);
  door.OnElementTouched(Touch(eElementType::WATER));
  Frames(20);
  EXPECT_EQ(door.Door->GetLocalRotation(), engine::Math::Identity) << "air through the doorway, water on it";

  Player().GetTransform().SetPosition({0, 0, 2});
  Frame();
  // The door must be down after a single frame. Comparing the angle between the rotations
  // tolerates the rounding that an exact match would not.
  EXPECT_LT(engine::Math::Angle(door.Door->GetLocalRotation(), engine::Math::Euler(-90, 0, 0)), 0.01f);
  door.Reset();
  EXPECT_EQ(door.Door->GetLocalRotation(), engine::Math::Identity);
}

TEST_F(HazardsTest, ADeadBodySlidingIntoThePlayerIsNoLossTheEnemysElementIsAndThePlayersOwnIsNot) {
  // The fire trap far to the side keeps the stage open: no walk on when the enemy dies.
  Load({Placed("EnemyMelee", "Melee", {0, 0, 2.5f}), Placed("TrapFire", "Keeper", {20, 0, 0}, {}, 0)});
  auto& ai = Get<game::MeleeAi>("Melee");
  StartGame();
  ai.OnDie(eElementType::NONE);
  // The velocity is set after OnDie, so it is a dead body that slides towards the player.
  ai.mRigidbody->SetVelocity({0, 0, -8});
  Frames(90);
  // This proves that the body really moved in from 2.5; without it, the check that the player has
  // not lost could pass with no contact at all.
  EXPECT_LT(ai.GetTransform().GetPosition().z, 2.3f) << "it slid into the hit volume";
  EXPECT_FALSE(PlayerFailed());

  PlayerCast(eElementType::EARTH);  // gathers inside the hit volume, then flies off
  Frames(150);
  EXPECT_FALSE(PlayerFailed());

  // The same element as the player's own cast, now flying at the player with ENEMY as its owner:
  // the owner decides whether the hit loses the level.
  game::FactoryElement::instance->Bend(eElementType::EARTH, {0, 1.3f, 5}, -engine::Math::Forward, nullptr,
                                       game::eOwner::ENEMY);
  EXPECT_GT(FramesUntil([&] { return PlayerFailed(); }, 150), 0);
  EXPECT_EQ(Exceptions(), 0u);
}

}  // namespace
