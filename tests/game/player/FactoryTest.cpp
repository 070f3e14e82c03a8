// The factories: where each element is placed and what it rides on, the reset that skips what
// already went and empties the list, the player made afresh at the origin, the random marks,
// arrows, and requests the scene cannot serve.
#include <set>

#include "PlayerFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Arrow.h"
#include "game/player/CameraManager.h"
#include "game/player/FactoryEffect.h"
#include "game/player/FactoryMisc.h"
#include "game/player/FactoryThrowable.h"
#include "game/ui/MenuGame.h"

namespace {

using namespace playertest;
using engine::Quaternion;
using engine::Vector3;
using game::eElementType;
using game::eOwner;

class FactoryTest : public PlayerTest {
 protected:
  void SetUp() override { LoadPlain(); }
};

// Casts each type from a turned caster, then moves and turns the caster to see whether the element
// follows. No frame runs in between, so the element's own motion can't blur the result.
TEST_F(FactoryTest, StreamsAndEarthRideOnTheCastingPointWhileAirAndElectricStandWhereTheyWereCast) {
  struct Case {
    eElementType type;
    bool rides;
  };
  for (const Case& c :
       {Case{eElementType::EARTH, true}, Case{eElementType::FIRE, true}, Case{eElementType::WATER, true},
        Case{eElementType::AIR, false}, Case{eElementType::ELECTRIC, false}}) {
    SCOPED_TRACE(engine::EnumNames<eElementType>::names[static_cast<int>(c.type)]);
    // The caster faces yaw 90 while the cast direction is yaw 45, so the facing shows which of the
    // two an element took. The cast position is also one unit off the caster, which tells it apart
    // from the caster's own place.
    engine::Transform& caster = Marker({1, 2, 3});
    caster.SetRotation(engine::Math::Euler(0, 90, 0));
    const Vector3 pos(1, 2, 4), direction = engine::Math::Normalized({1, 0, 1});
    engine::Ref<game::BaseElement> e = Elements().Bend(c.type, pos, direction, &caster, eOwner::ENEMY);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Owner, eOwner::ENEMY);
    engine::Transform& t = e->GetTransform();
    EXPECT_TRUE(engine::Math::Approximately(t.GetPosition(), pos));
    // Riders turn to the cast direction, here yaw 45. The others copy the caster's rotation, here
    // yaw 90.
    const Quaternion facing = c.rides ? engine::Math::LookRotation(direction) : caster.GetRotation();
    EXPECT_LT(engine::Math::Angle(t.GetRotation(), facing), 0.01f);
    EXPECT_EQ(t.GetParent(), c.rides ? &caster : nullptr);

    // The local pose is read before the caster moves, because it is what must stay fixed for a
    // rider.
    const Vector3 local = t.GetLocalPosition();
    const Quaternion localRotation = t.GetLocalRotation();
    caster.SetPosition({1, 2, 13});
    caster.SetRotation(engine::Math::Identity);
    if (c.rides) {
      EXPECT_TRUE(engine::Math::Approximately(t.GetPosition(), caster.TransformPoint(local))) << "it moves with it";
      // The caster now has no rotation, so a rider's world rotation equals its local one: yaw 45
      // under a parent at 90 is -45 locally, and -45 is what it faces now.
      EXPECT_LT(engine::Math::Angle(t.GetRotation(), localRotation), 0.01f) << "and turns with it";
    } else {
      EXPECT_EQ(t.GetPosition(), pos);
      EXPECT_LT(engine::Math::Angle(t.GetRotation(), engine::Math::Euler(0, 90, 0)), 0.01f)
          << "it keeps the cast's facing";
    }
  }
  // NONE and a number with no element behind it give an empty ref and no exception, so callers
  // have to check what Bend returns.
  EXPECT_FALSE(Elements().Bend(eElementType::NONE, {0, 0, 0}, engine::Math::Forward, nullptr, eOwner::PLAYER));
  EXPECT_FALSE(
      Elements().Bend(static_cast<eElementType>(9), {0, 0, 0}, engine::Math::Forward, nullptr, eOwner::PLAYER));
  EXPECT_EQ(Exceptions(), 0u);
}

// These two normally copy the casting point's rotation. With a null one they fall back to the cast
// direction, and each such cast leaves one line in the log.
TEST_F(FactoryTest, AirAndElectricCastWithoutACastingPointFaceTheCastDirection) {
  const Vector3 direction(1, 0, 0);
  for (eElementType type : {eElementType::AIR, eElementType::ELECTRIC}) {
    engine::Ref<game::BaseElement> e = Elements().Bend(type, {0, 1, 0}, direction, nullptr, eOwner::ENEMY);
    ASSERT_TRUE(e);
    EXPECT_LT(engine::Math::Angle(e->GetTransform().GetRotation(), engine::Math::LookRotation(direction)), 0.01f);
  }
  EXPECT_EQ(rt.GetLog().Count("cast without a casting point"), 2u);
  EXPECT_EQ(Exceptions(), 0u);
}

// The electric element lives about 30 frames and the fire about 115. Waiting for the first to go
// leaves the factory with one dead entry and one live one, and Reset has to cope with both.
TEST_F(FactoryTest, ResetDestroysWhatIsLeftSkipsWhatAlreadyWentAndEmptiesTheList) {
  engine::Ref<game::BaseElement> strike =
      Elements().Bend(eElementType::ELECTRIC, {0, 1, 0}, engine::Math::Forward, &Marker({0, 1, 0}), eOwner::PLAYER);
  engine::Ref<game::BaseElement> fire =
      Elements().Bend(eElementType::FIRE, {0, 1, 0}, engine::Math::Forward, &Marker({0, 1, 0}), eOwner::PLAYER);
  ASSERT_GT(FramesUntil([&] { return !strike; }), 0) << "electric ends its own life";
  ASSERT_TRUE(fire);
  Elements().Reset();
  EXPECT_TRUE(fire) << "destruction waits for the end of the frame";
  Frame();
  EXPECT_FALSE(fire);
  // Counted after the first reset has taken effect, so a second reset that still destroyed or
  // spawned something would change the number.
  const std::size_t objects = Scene().ObjectCount();
  Elements().Reset();
  Frame();
  EXPECT_EQ(Scene().ObjectCount(), objects) << "the list was emptied: the second reset finds nothing";

  // The player factory makes a new player at the origin at once; the old one goes at frame end.
  Player().GetTransform().SetPosition({3, 0, 7});
  // Player() looks up the active player on each call, so the old one needs its own ref before the
  // reset replaces it.
  engine::Ref<game::PlayerController> old = &Player();
  game::CameraManager::instance->Reset();
  game::FactoryPlayer::instance->Reset();
  ASSERT_NE(&Player(), old.Get());
  EXPECT_EQ(PlayerTransform().GetPosition(), Vector3(0));
  EXPECT_EQ(PlayerTransform().GetRotation(), engine::Math::Identity);
  // The menu must point at the new player at once, since the old one is gone after this frame.
  EXPECT_EQ(game::MenuGame::instance->mObserver.Get(), &Player());
  EXPECT_TRUE(Player().BendEnabled);
  EXPECT_TRUE(old);
  Frame();
  EXPECT_FALSE(old);
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(FactoryTest, MeltPuddlesAndBurnMarksTakeTheirOwnRandomHeadingAndSize) {
  // A body of scale 2 separates world size from local size: a mark of world size 1 needs a local
  // scale of about 0.5 under it.
  engine::Transform& body = Marker({0, 1, 5});
  body.SetLocalScale(Vector3(2));
  auto& misc = *game::FactoryMisc::instance;
  std::set<float> yaws, scales;
  // Forty of each give enough samples to check the range and the spread without fixing a random
  // seed.
  for (int i = 0; i < 40; ++i) {
    misc.Melted({0, 0, 1});
    misc.Burn({0, 1, 5}, &body);
  }
  int burns = 0;
  // Puddles are root objects found by name, while burn marks hang under the body, so the two kinds
  // are gathered in separate loops.
  for (engine::GameObject* root : Scene().GetRootObjects()) {
    if (root->GetName() != "Melted") continue;
    const engine::Transform& t = root->GetTransform();
    const Vector3 e = t.GetEulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    // An angle just below zero may be reported as just below 360. Adding 1 before the remainder
    // and taking it off after brings both ends together: 359.9995 becomes -0.0005, and 0.0005
    // stays as it is.
    EXPECT_NEAR(std::fmod(e.z + 1, 360.0f) - 1, 0, 1e-3f);
    yaws.insert(e.y);
    const float s = t.GetLocalScale().x;
    EXPECT_TRUE(s >= 0.95f - 1e-6f && s <= 1.05f + 1e-6f) << s;
    EXPECT_EQ(t.GetLocalScale(), Vector3(s));
    scales.insert(s);
  }
  for (engine::Transform* child : body.Children()) {
    ++burns;
    EXPECT_TRUE(engine::Math::Approximately(child->GetPosition(), {0, 1, 5}));
    const float s = child->GetLossyScale().x / 1.0f;
    EXPECT_TRUE(s >= 0.95f - 1e-5f && s <= 1.05f + 1e-5f) << "the mark keeps its world size, then the factor: " << s;
  }
  EXPECT_EQ(burns, 40);
  // A fixed value, or a choice among a few, would leave a small set. Asking for more than 30
  // different values out of 40 still allows some repeats.
  EXPECT_GT(yaws.size(), 30u);
  EXPECT_GT(scales.size(), 30u);
  // Reset has to remove the marks from under the body as well as the puddles at the root. The body
  // itself stays and is read below.
  misc.Reset();
  Frame();
  EXPECT_EQ(body.GetChildCount(), 0u);
  EXPECT_EQ(Scene().Find("Melted"), nullptr);
}

// The arrow's position is given in world space: it stands at (0, 2, 1) although its parent is at
// (0, 2, 0). It is initialized and thrown before the reset, so the factory must also clear an
// arrow already released.
TEST_F(FactoryTest, ArrowsAndConfettiAreSpawnedAsAskedAndGoAtReset) {
  engine::Transform& quiver = Marker({0, 2, 0});
  engine::Ref<game::Arrow> arrow =
      game::FactoryThrowable::instance->Arrow({0, 2, 1}, engine::Math::Euler(0, 45, 0), &quiver);
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->GetTransform().GetParent(), &quiver);
  EXPECT_TRUE(engine::Math::Approximately(arrow->GetTransform().GetPosition(), {0, 2, 1}));
  arrow->Initialize();
  arrow->Throw();
  game::FactoryEffect::instance->Confetti({1, 0, 0});
  engine::GameObject& confetti = Find("Confetti");
  // Confetti is given only a position, so its heading comes from the factory: -90 degrees about x
  // turns forward into up.
  EXPECT_LT(engine::Math::Angle(confetti.GetTransform().GetRotation(), engine::Math::Euler(-90, 0, 0)), 0.01f);
  EXPECT_TRUE(engine::Math::Approximately(confetti.GetTransform().Forward(), engine::Math::Up)) << "it shoots up";
  game::FactoryThrowable::instance->Reset();
  game::FactoryEffect::instance->Reset();
  Frame();
  EXPECT_FALSE(arrow);
  EXPECT_EQ(Scene().Find("Confetti"), nullptr);
}

// An empty Prefab stands for a field the scene never filled. Bend then returns an empty ref, and
// the log line names the component, its object and the field, which tells a maintainer where to
// set the template.
TEST_F(FactoryTest, ATemplateTheSceneLeftEmptyIsNamedInTheLogAndSpawnsNothing) {
  Elements().PrfAir = engine::Prefab();
  game::FactoryEffect::instance->prfConfetti = engine::Prefab();
  EXPECT_FALSE(Elements().Bend(eElementType::AIR, {0, 0, 0}, engine::Math::Forward, nullptr, eOwner::PLAYER));
  game::FactoryEffect::instance->Confetti({0, 0, 0});
  EXPECT_TRUE(rt.GetLog().Contains("FactoryElement on 'Game': no template set in PrfAir; nothing spawned"));
  EXPECT_TRUE(rt.GetLog().Contains("FactoryEffect on 'Game': no template set in prfConfetti; nothing spawned"));
  EXPECT_EQ(Exceptions(), 0u);
}

}  // namespace
