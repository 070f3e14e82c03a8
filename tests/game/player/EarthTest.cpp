// The earth: gathering part by part before the throw, the throw itself, the shatter on a trap
// while still gathering, two earths meeting in flight, and a template without parts.
#include <nlohmann/json.hpp>

#include "PlayerFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Earth.h"

namespace {

using namespace playertest;
using engine::Vector3;
using game::eElementType;
using game::eOwner;

// An earth of `parts` parts, all 0.2 to one side of its centre or the other, so each part
// takes as long to gather as every other.
std::string EarthTemplate(int parts) {
  using nlohmann::json;
  // Both lists get the same ids, so Parts[i] and PartMeshes[i] are the same object. They start as
  // arrays, not default json values, so that zero parts is written as [] and not null.
  json ids = json::array(), meshes = json::array(), children = json::array();
  for (int i = 0; i < parts; ++i) {
    const std::string id = "p" + std::to_string(i);
    ids.push_back(id);
    meshes.push_back(id);
    // The parts alternate between x -0.2 and 0.2. A part starts at twice its home x and 1.5 lower,
    // so each has the same way to go: 0.2 sideways and 1.5 up. The uneven scale (0.2, 0.2, 0.6)
    // lets a test see that growing ends in an even one.
    children.push_back({{"name", "Part" + std::to_string(i)},
                        {"id", id},
                        {"position", {i % 2 ? 0.2 : -0.2, 0, 0}},
                        {"scale", {0.2, 0.2, 0.6}},
                        {"components", {{{"type", "MeshRenderer"}}}}});
  }
  // The id "root" points mRigidbody and mCollider back at the earth's own object. The body starts
  // kinematic, which is how the tests tell gathering from thrown.
  json earth = {{"name", "Earth"},
                {"id", "root"},
                {"tag", "Element"},
                {"components",
                 {{{"type", "Earth"},
                   {"ElementType", "EARTH"},
                   {"mRigidbody", "root"},
                   {"mCollider", "root"},
                   {"Parts", ids},
                   {"PartMeshes", meshes}},
                  {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                  {{"type", "SphereCollider"}, {"radius", 0.5}}}},
                {"children", children}};
  return earth.dump();
}

class EarthTest : public PlayerTest {
 protected:
  void SetUp() override { LoadPlain(); }
  game::Earth& Cast(const Vector3& at, const Vector3& direction, engine::Transform* parent,
                    eOwner owner = eOwner::PLAYER) {
    // Bend may return an empty ref. Throwing here fails the test with a message instead of going
    // on with a null element.
    engine::Ref<game::BaseElement> e = Elements().Bend(eElementType::EARTH, at, direction, parent, owner);
    if (!e) throw std::runtime_error("no earth");
    return static_cast<game::Earth&>(*e);
  }
  // Replaces the factory's earth template, so it has to run before the cast that should use it.
  void UseTemplate(const std::string& name, const std::string& json) {
    Elements().PrfEarth = rt.Prefabs().Add(name, json);
  }
};

// Runs the same throw with one part and with four, then compares the two throw times. The
// difference leaves only the delay per part, whatever time a single part needs to gather.
TEST_F(EarthTest, TheThrowComesWhenTheLastPartHasGatheredAndGrownATenthOfASecondLaterPerPart) {
  std::vector<int> throwFrames;
  for (int parts : {1, 4}) {
    SCOPED_TRACE(testing::Message() << parts << " parts");
    UseTemplate("Earth" + std::to_string(parts), EarthTemplate(parts));
    engine::Transform& caster = Marker({20, 1, 0});
    game::Earth& earth = Cast({20, 1, 0}, engine::Math::Forward, &caster);
    // The ref turns false once the earth is destroyed, while the plain reference would dangle.
    // After the last wait below, only the ref may be used.
    engine::Ref<game::Earth> alive = &earth;
    ASSERT_EQ(earth.PartStartPos.size(), static_cast<std::size_t>(parts));
    for (int i = 0; i < parts; ++i) {
      const Vector3 home = earth.PartStartPos[i];
      // No frame has run since the cast, so this is the starting pose: a part at home (-0.2, 0, 0)
      // begins at (-0.4, -1.5, 0).
      EXPECT_EQ(earth.Parts[i]->GetLocalPosition(), Vector3(2 * home.x, home.y - 1.5f, home.z));
    }
    // The throw shows as the body leaving its kinematic state. The checks that follow read the
    // state of that very frame.
    const int frames = FramesUntil([&] { return !earth.mRigidbody->IsKinematic(); });
    ASSERT_GT(frames, 0);
    throwFrames.push_back(frames);
    for (int i = 0; i < parts; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(earth.Parts[i]->GetLocalPosition(), earth.PartStartPos[i]) << "home, snapped";
      const Vector3 s = earth.Parts[i]->GetLocalScale();
      EXPECT_TRUE(s.x >= 0.8f && s.x <= 1.2f) << s.x;
      EXPECT_EQ(s, Vector3(s.x)) << "the last growth step sets all three axes";
    }
    EXPECT_TRUE(earth.mRigidbody->GetUseGravity());
    EXPECT_EQ(earth.GetTransform().GetParent(), nullptr) << "it leaves the caster";
    EXPECT_TRUE(engine::Math::Approximately(earth.mRigidbody->GetVelocity(), {0, 0, 40}));
    const int gone = FramesUntil([&] { return !alive; });
    EXPECT_NEAR(gone, 120, 1) << "2 s after the throw";
  }
  // The last of four parts starts three delays after the first: 3 x 0.1 s at 60 frames a second is
  // 18 frames.
  EXPECT_NEAR(throwFrames[1] - throwFrames[0], 18, 1) << "three parts later, 0.1 s each";
  EXPECT_EQ(Exceptions(), 0u);
}

// The crash comes from a moving trap, so that it lands in the middle of gathering. The earth must
// then break up where it is, with its body still kinematic and its parts living on as separate
// objects.
TEST_F(EarthTest, AnEarthTouchingATrapWhileGatheringShattersIntoShrinkingDebrisAndIsNeverThrown) {
  engine::Transform& caster = Marker({0, 1.3f, 1.2f});
  game::Earth& earth = Cast(caster.GetPosition(), engine::Math::Forward, &caster);
  engine::Ref<game::Earth> alive = &earth;
  // A trap sliding into the casting point.
  nlohmann::json trap = {
      {"name", "Trap"},
      {"tag", "Trap"},
      {"position", {0, 1.3, 3.2}},
      {"components",
       {{{"type", "Rigidbody"}, {"useGravity", false}}, {{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}}}}};
  engine::GameObject& t = Scene().Instantiate(rt.Prefabs().Add("SlidingTrap", trap.dump()));
  // The trap's near face is at z 2.95. At 5 units a second it reaches the earth's centre at z 1.2
  // after 1.75 units, or 0.35 s, so 30 frames are enough for the touch.
  t.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, -5});
  ASSERT_GT(FramesUntil([&] { return earth.IsCrashed; }, 30), 0) << "within half a second, still gathering";
  EXPECT_TRUE(earth.mRigidbody->IsKinematic());
  EXPECT_FALSE(earth.mCollider->IsEnabled());
  const int debris = rt.Layers().NameToLayer("OnlyGround");
  // Layer 0 would also match an object that never changed layer, so the check on the pieces means
  // something only with a layer above it.
  ASSERT_GT(debris, 0);
  // Separate refs are kept because the pieces have a life of their own after the crash and are
  // checked until they are destroyed.
  std::vector<engine::Ref<engine::Transform>> pieces(earth.Parts.begin(), earth.Parts.end());
  for (auto& piece : pieces) {
    EXPECT_EQ(piece->GetParent(), nullptr);
    EXPECT_EQ(piece->GetGameObject().GetLayer(), debris);
    auto* body = piece->GetGameObject().GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->GetUseGravity());
    auto* box = piece->GetGameObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetSize(), Vector3(0.25f));
  }
  Frames(60);
  for (auto& piece : pieces) {
    ASSERT_TRUE(piece);
    EXPECT_LE(piece->GetLocalScale().x, 0.35f) << "shrunk to its floor";
  }
  EXPECT_TRUE(earth.mRigidbody->IsKinematic()) << "a crash before the throw means no throw";
  // The wait starts 60 frames after the crash, so those are added back: 120 more frames make 180,
  // or 3 s.
  const int gone = FramesUntil([&] { return !pieces.front(); });
  EXPECT_NEAR(gone + 60, 180, 2) << "pieces go 3 s after the crash";
  EXPECT_TRUE(alive) << "the empty earth waits for the factory's reset";
  EXPECT_EQ(alive->GetTransform().GetParent(), &caster);
  Elements().Reset();
  Frame();
  EXPECT_FALSE(alive);
  EXPECT_EQ(Exceptions(), 0u);
}

// Both are cast without a parent, 12 units apart on one line and facing each other, so they meet
// once thrown.
TEST_F(EarthTest, APlayersEarthAndAnEnemysGreyEarthMeetingInFlightBothShatter) {
  game::Earth& mine = Cast({20, 3, 0}, engine::Math::Forward, nullptr, eOwner::PLAYER);
  game::Earth& theirs = Cast({20, 3, 12}, -engine::Math::Forward, nullptr, eOwner::ENEMY);
  // Enemy earth is tinted grey. Checking the player's earth as well shows that the tint stays with
  // the one that was cast.
  for (auto& mesh : theirs.PartMeshes) EXPECT_EQ(mesh->GetMaterial(0).color, engine::Color(0.5f, 0.5f, 0.5f, 1));
  for (auto& mesh : mine.PartMeshes) EXPECT_NE(mesh->GetMaterial(0).color, engine::Color(0.5f, 0.5f, 0.5f, 1));
  // The wait ends as soon as either one crashes, and both are checked without another frame, so
  // the two must shatter in the same step.
  ASSERT_GT(FramesUntil([&] { return mine.IsCrashed || theirs.IsCrashed; }, 120), 0);
  EXPECT_TRUE(mine.IsCrashed);
  EXPECT_TRUE(theirs.IsCrashed);
  EXPECT_FALSE(mine.mRigidbody->IsKinematic()) << "they met in flight";
  EXPECT_EQ(Exceptions(), 0u);
}

// The throw waits for the last part to gather, and the 2 s life starts at the throw. With no parts
// neither comes, which leaves removal to the factory. The 300 frames are 5 s, well past that life.
TEST_F(EarthTest, AnEarthWithoutPartsNeverThrowsAndStaysUntilTheFactoryResets) {
  UseTemplate("EmptyEarth", EarthTemplate(0));
  game::Earth& earth = Cast({20, 1, 0}, engine::Math::Forward, &Marker({20, 1, 0}));
  engine::Ref<game::Earth> alive = &earth;
  // With no meshes to tint, this call has nothing to change and must simply pass.
  earth.SetColor({1, 0, 0, 1});
  Frames(300);
  ASSERT_TRUE(alive);
  EXPECT_TRUE(earth.mRigidbody->IsKinematic());
  Elements().Reset();
  Frame();
  EXPECT_FALSE(alive);
}

}  // namespace
