// The collision matrix from scene settings and at run time, the physics components' fields in
// scene files, and the load errors bad files give.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

using namespace engine;
using namespace physicstest;

namespace {

// Each test loads JSON text into a fresh PhysicsScene, where Load returns an empty string on
// success and the error text otherwise. The layer tests share this scene and judge the collision
// matrix by where bodies come to rest. It holds two separate stacks over ground whose top is at y
// = 0: Debris above Enemy at x = 0, and Ball on Crate at x = 3. The file tests check loaded fields
// through getters, or search the error for the path to the bad value.
const char* kDebrisScene = R"({
  "settings": {"layers": ["OnlyGround", "Enemy"],
               "physics": {"gravity": [0, -9.81, 0], "only": {"OnlyGround": ["Default"]}}},
  "objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
    {"name": "Enemy", "layer": "Enemy", "position": [0, 1, 0],
     "components": [{"type": "Rigidbody", "constraints": ["FreezeRotation"]}, {"type": "BoxCollider", "size": [1, 2, 1]}]},
    {"name": "Debris", "layer": "OnlyGround", "position": [0, 4, 0],
     "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [0.25, 0.25, 0.25]}]},
    {"name": "Ball", "position": [3, 2.5, 0],
     "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5}]},
    {"name": "Crate", "layer": "Enemy", "position": [3, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 2, 1]}]}
  ]})";

TEST(Layers, DebrisFallsThroughTheEnemyAndLandsOnTheGround) {
  PhysicsScene s;
  ASSERT_EQ(s.Load(kDebrisScene), "");
  // Listeners go on after the load, which creates the objects, and before the first frame, so that
  // no contact is missed.
  for (const char* name : {"Ground", "Enemy", "Debris"}) s.Listen(*s.scene->Find(name));
  const int debris = s.rt.Layers().NameToLayer("OnlyGround");
  const int enemy = s.rt.Layers().NameToLayer("Enemy");
  // "only" names the layers that OnlyGround still meets, so its pairs with Enemy and with itself
  // are ignored. Enemy has no such entry and keeps meeting layer 0, the Default layer.
  EXPECT_TRUE(s.World().GetIgnoreLayerCollision(debris, enemy));
  EXPECT_TRUE(s.World().GetIgnoreLayerCollision(debris, debris));
  EXPECT_FALSE(s.World().GetIgnoreLayerCollision(debris, 0));
  EXPECT_FALSE(s.World().GetIgnoreLayerCollision(enemy, 0));
  s.Frames(120);
  // Half of the 0.25 edge above the ground gives 0.125. Had Debris stopped on Enemy, whose top is
  // at 2, it would rest at 2.125.
  EXPECT_NEAR(s.scene->Find("Debris")->GetTransform().GetPosition().y, 0.125f, 0.02f);
  EXPECT_NEAR(s.scene->Find("Enemy")->GetTransform().GetPosition().y, 1, 0.02f);
  for (const std::string& line : s.log) EXPECT_EQ(line.find("Enemy:collision:Debris"), std::string::npos) << line;
  // Debris must have reported the ground, so a log that stayed empty cannot pass.
  EXPECT_NE(std::find(s.log.begin(), s.log.end(), "Debris:collision:Ground"), s.log.end());
}

TEST(Layers, ChangesAtRunTimeTakeEffectAtTheNextStep) {
  PhysicsScene s;
  ASSERT_EQ(s.Load(kDebrisScene), "");
  GameObject& ball = *s.scene->Find("Ball");
  // The ball starts at its resting height, crate top 2 plus radius 0.5, so these frames show that
  // the crate holds it.
  s.Frames(60);
  EXPECT_NEAR(ball.GetTransform().GetPosition().y, 2.5f, 0.02f);  // resting on the crate
  // The ball is already resting on the crate, so the new layer has to end an existing contact and
  // set a resting body falling, not just filter new pairs.
  ball.SetLayer(s.rt.Layers().NameToLayer("OnlyGround"));
  s.Frames(60);
  EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.5f, 0.02f);  // through the crate onto the ground
  // This changes the matrix, not the object: the ball keeps its layer, and that layer now ignores
  // Default, where the ground is.
  s.World().IgnoreLayerCollision(ball.GetLayer(), 0, true);
  s.Frames(30);
  EXPECT_LT(ball.GetTransform().GetPosition().y, -0.5f);  // and through the ground
}

TEST(PhysicsFiles, FieldsAreReadFromSceneFiles) {
  PhysicsScene s;
  // One object carries all four component types, so each getter below also shows that a component
  // took its own fields and not a neighbour's, such as the two different radius values.
  ASSERT_EQ(s.Load(R"({"objects": [{"name": "Thing", "components": [
      {"type": "Rigidbody", "mass": 3, "drag": 0.5, "angularDrag": 2, "useGravity": false, "isKinematic": true,
       "constraints": ["FreezePositionY", "FreezeRotation"]},
      {"type": "BoxCollider", "size": [1, 2, 3], "center": [0, 1, 0], "isTrigger": true},
      {"type": "SphereCollider", "radius": 0.75, "enabled": false},
      {"type": "CapsuleCollider", "radius": 0.25, "height": 1.5, "direction": "Z"}]}]})"),
            "");
  GameObject& o = *s.scene->Find("Thing");
  const Rigidbody& rb = *o.GetComponent<Rigidbody>();
  // The fractions used here, such as 0.5 and 0.25, are exact in binary, so plain equality works
  // without a tolerance.
  EXPECT_EQ(rb.GetMass(), 3);
  EXPECT_EQ(rb.GetDrag(), 0.5f);
  EXPECT_EQ(rb.GetAngularDrag(), 2);
  EXPECT_FALSE(rb.GetUseGravity());
  EXPECT_TRUE(rb.IsKinematic());
  // The names in the list are combined as bit flags, so both must be present and no others.
  EXPECT_EQ(rb.GetConstraints(), RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  const BoxCollider& box = *o.GetComponent<BoxCollider>();
  EXPECT_EQ(box.GetSize(), Vector3(1, 2, 3));
  EXPECT_EQ(box.GetCenter(), Vector3(0, 1, 0));
  EXPECT_TRUE(box.IsTrigger());
  // A disabled component is still created and found by GetComponent; only its enabled flag is off.
  EXPECT_FALSE(o.GetComponent<SphereCollider>()->IsEnabled());
  const CapsuleCollider& capsule = *o.GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule.GetRadius(), 0.25f);
  EXPECT_EQ(capsule.GetHeight(), 1.5f);
  EXPECT_EQ(capsule.GetDirection(), CapsuleDirection::Z);
  // Stepping afterwards makes the world take in this mix of trigger, disabled and kinematic parts,
  // beyond just storing the fields.
  s.Frames(2);
}

TEST(PhysicsFiles, BadValuesAreLoadErrorsNamingFileObjectAndField) {
  // Each case has a single bad value and a fragment of its message. A value that is read but out
  // of range gives "(Type): field:", while the unknown direction gives "(Type).field:".
  struct Case {
    const char* component;
    const char* expected;
  } cases[] = {
      {R"({"type": "BoxCollider", "size": [1, -2, 1]})", "(BoxCollider): size: must not be negative"},
      {R"({"type": "SphereCollider", "radius": -0.5})", "(SphereCollider): radius: must not be negative"},
      {R"({"type": "CapsuleCollider", "height": -2})", "(CapsuleCollider): height: must not be negative"},
      {R"({"type": "CapsuleCollider", "radius": -1})", "(CapsuleCollider): radius: must not be negative"},
      {R"({"type": "CapsuleCollider", "direction": 7})",
       "(CapsuleCollider).direction: expected one of X, Y, Z or 0 to 2, found 7"},
      {R"({"type": "Rigidbody", "mass": 0})", "(Rigidbody): mass: must be greater than 0"},
      {R"({"type": "Rigidbody", "drag": -1})", "(Rigidbody): drag: must not be negative"},
      {R"({"type": "Rigidbody", "constraints": ["FreezeRotationW"]})",
       "(Rigidbody): constraints: \"FreezeRotationW\" is not one of None, FreezeAll"},
  };
  for (const Case& c : cases) {
    PhysicsScene s;
    // Wrapping the component in an object called Rock gives the error a name to report. The
    // leading std::string is needed because two character pointers cannot be added.
    const std::string error =
        s.Load(std::string(R"({"objects": [{"name": "Rock", "components": [)") + c.component + "]}]}");
    EXPECT_NE(error.find("level.json"), std::string::npos) << error;
    EXPECT_NE(error.find("\"Rock\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(PhysicsFiles, BadPhysicsSettingsAreLoadErrorsNamingTheEntry) {
  // The expected text holds the full path to the entry, with indices from 0: ignore[0][1] is the
  // second name of the first pair. -1e300 is a valid JSON number, so it must fail on range, not on
  // type.
  struct Case {
    const char* physics;
    const char* expected;
  } cases[] = {
      {R"({"ignore": [["OnlyGround", "Nope"]]})", "settings.physics.ignore[0][1]: no layer named \"Nope\""},
      {R"({"ignore": [["Default"]]})", "settings.physics.ignore[0]: expected a pair of layer names"},
      {R"({"only": {"Nope": ["Default"]}})", "settings.physics.only.Nope: no layer named \"Nope\""},
      {R"({"only": {"OnlyGround": ["Default", 3]}})", "settings.physics.only.OnlyGround[1]: expected a layer name"},
      {R"({"gravity": [0, "down", 0]})", "settings.physics.gravity[1]: expected a number"},
      {R"({"gravity": [0, -1e300, 0]})", "settings.physics.gravity[1]: expected a number from -1e6 to 1e6"},
      {R"({"gravity": [0, -9.81]})", "settings.physics.gravity: expected a list of 3 numbers"},
      {R"({"ignore": "Default"})", "settings.physics.ignore: expected a list of layer pairs"},
      {R"({"gravty": [0, -9.81, 0]})", "settings.physics.gravty: no such key"},
      {R"([1, 2])", "settings.physics: expected an object"},
  };
  for (const Case& c : cases) {
    PhysicsScene s;
    const std::string error =
        s.Load(std::string(R"({"settings": {"layers": ["OnlyGround"], "physics": )") + c.physics + "}}");
    // rfind from position 0 matches only at the start, so the file name must open the message, not
    // merely occur in it.
    EXPECT_EQ(error.rfind("level.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
