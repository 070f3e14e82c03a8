// Rigid bodies: friction, forces and explosions, constraints, kinematic following, bodies added
// during play, time scale 0, and repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsScene.h"

using namespace engine;
using namespace physicstest;

namespace {

// Friction slows the box by 0.6 * 9.81 = 5.886 units a second each second, so from a speed of 5 it
// stops after about 0.85 s, some 2.12 units along. The 120 frames are 2 s, well past that, so the
// position read is the final one.
TEST(Rigidbody, PushedBoxSlidesOnTheGroundAndStopsByFriction) {
  PhysicsScene s;
  s.Ground();
  GameObject& box = s.Box("Box", {0, 0.5f, 0});
  s.Frames(10);  // settle
  PhysicsScene::BodyOf(box).SetVelocity({5, 0, 0});
  s.Frames(120);
  const Vector3 p = box.GetTransform().GetPosition();
  // v^2 / (2 mu g) with the default friction of 0.6
  EXPECT_NEAR(p.x, 25.0f / (2 * 0.6f * 9.81f), 0.3f);
  EXPECT_NEAR(p.y, 0.5f, 0.02f);
  EXPECT_NEAR(p.z, 0, 0.01f);
  // The length takes in all three axes, so a box still sinking or bouncing fails here as well as
  // one still sliding.
  EXPECT_LT(glm::length(PhysicsScene::BodyOf(box).GetVelocity()), 0.02f);
}

TEST(Rigidbody, ShapesComeToRestOnTheGroundAtTheirSize) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> shape;
    Vector3 scale;
    // The height at which the shape's lowest point touches y = 0. The box raised by 1 has its
    // underside 0.5 above the object, so the object itself ends at -0.5; the unit box scaled by 2
    // is 2 high and rests at 1.
    float restY;  // of the object
  } cases[] = {
      {"tall box",
       [](GameObject& o) {
         o.AddComponent<BoxCollider>()->SetSize({1, 2, 1});
       },
       Vector3(1), 1},
      {"ball", [](GameObject& o) { o.AddComponent<SphereCollider>()->SetRadius(0.75f); }, Vector3(1), 0.75f},
      {"standing capsule",
       [](GameObject& o) {
         auto* c = o.AddComponent<CapsuleCollider>();
         c->SetHeight(3);
       },
       Vector3(1), 1.5f},
      {"lying capsule",
       [](GameObject& o) {
         auto* c = o.AddComponent<CapsuleCollider>();
         c->SetDirection(CapsuleDirection::X);
       },
       Vector3(1), 0.5f},
      {"box above its object",
       [](GameObject& o) {
         o.AddComponent<BoxCollider>()->SetCenter({0, 1, 0});
       },
       Vector3(1), -0.5f},
      {"scaled box", [](GameObject& o) { o.AddComponent<BoxCollider>(); }, Vector3(2), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene s;
    s.Ground();
    GameObject& o = s.scene->CreateGameObject("Thing");
    o.GetTransform().SetPosition({0, 4, 0});
    o.GetTransform().SetLocalScale(c.scale);
    // Frozen rotation keeps the tall box and the standing capsule from tipping over, which would
    // change their rest height. The body goes on before the collider, so the shape has to reach a
    // body that already exists.
    o.AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    c.shape(o);
    s.Frames(150);
    EXPECT_NEAR(o.GetTransform().GetPosition().y, c.restY, 0.02f);
  }
}

// The ball is placed in world space and then parented, which keeps its world pose, so it drops
// straight down from (10, 3, 0). If the solved position were written as a local one, the resting
// height of 0.5 would come out 3 higher, at the holder's offset.
TEST(Rigidbody, ABodyUnderAParentWritesItsWorldPoseAndLeavesTheParentAlone) {
  PhysicsScene s;
  s.Ground();
  GameObject& holder = s.scene->CreateGameObject("Holder");
  holder.GetTransform().SetPosition({10, 3, 0});
  holder.GetTransform().SetEulerAngles({0, 90, 0});
  GameObject& ball = s.Ball("Ball", {10, 3, 0});
  ball.GetTransform().SetParent(&holder.GetTransform());
  s.Frames(120);
  EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball.GetTransform().GetPosition().x, 10, 0.01f);
  EXPECT_EQ(holder.GetTransform().GetPosition(), Vector3(10, 3, 0));
  EXPECT_NEAR(ball.GetTransform().GetLocalPosition().y, -2.5f, 0.02f);
}

TEST(Rigidbody, ForceModesChangeTheVelocityAsTheyShould) {
  struct Case {
    ForceMode mode;
    float amount;
    // True for the modes that change the velocity inside the call. The other two leave it at 0
    // until the next step, which spreads them over 1/60 s: a force of 60 on 2 kg gives 60 / 2 / 60
    // = 0.5, and an acceleration of 60 gives 1 whatever the mass.
    bool immediate;
    float expected;  // velocity change of a 2 kg body
  } cases[] = {
      {ForceMode::Force, 60, false, 60 / 2.0f / 60},
      {ForceMode::Acceleration, 60, false, 60 / 60.0f},
      {ForceMode::Impulse, 2, true, 1},
      {ForceMode::VelocityChange, 3, true, 3},
  };
  for (const Case& c : cases) {
    PhysicsScene s;
    GameObject& o = s.Ball("Ball", {0, 0, 0});
    Rigidbody& rb = PhysicsScene::BodyOf(o);
    rb.SetMass(2);
    rb.SetUseGravity(false);
    s.Frames(1);
    rb.AddForce({c.amount, 0, 0}, c.mode);
    EXPECT_FLOAT_EQ(rb.GetVelocity().x, c.immediate ? c.expected : 0) << static_cast<int>(c.mode);
    s.Frames(1);
    EXPECT_NEAR(rb.GetVelocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    s.Frames(1);  // a force lasts one step
    EXPECT_NEAR(rb.GetVelocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
  }
  PhysicsScene s;
  // A kinematic body has to ignore the push altogether, so its position is compared exactly and
  // not within a tolerance.
  Rigidbody& kinematic = PhysicsScene::BodyOf(s.Ball("K", {0, 0, 0}, 0.5f, Body::Kinematic));
  kinematic.AddForce({0, 5, 0}, ForceMode::VelocityChange);
  s.Frames(2);
  EXPECT_EQ(kinematic.GetTransform().GetPosition(), Vector3(0));
}

// Each step divides the velocity by 1 + drag * step. Sixty steps of 1/60 s with a drag of 2 bring
// 10 down to about 1.398, while a smooth exponential decay would give about 1.353; the tolerance
// of 0.001 tells the two apart, so changing the damping formula breaks this.
TEST(Rigidbody, DragScalesTheVelocityEachStep) {
  PhysicsScene s;
  Rigidbody& rb = PhysicsScene::BodyOf(s.Ball("Ball", {0, 0, 0}));
  rb.SetUseGravity(false);
  rb.SetDrag(2);
  rb.SetVelocity({10, 0, 0});
  s.Frames(60);
  EXPECT_NEAR(rb.GetVelocity().x, 10 / std::pow(1 + 2 * PhysicsWorld::kFixedStep, 60.0f), 1e-3f);
}

TEST(Rigidbody, ExplosionPushesNearBodiesMoreThanFarOnesAndNothingBeyondTheRadius) {
  for (ForceMode mode : {ForceMode::Force, ForceMode::Impulse}) {
    PhysicsScene s;
    // The push falls off linearly to nothing at the radius of 10: as an impulse of 200 it gives
    // 160 at distance 2, 80 at 6 and 0.2 at 9.99. That third ball reaches inside the radius with
    // its near side, so measuring to its surface and not its centre would give a visibly larger
    // value.
    const float distances[] = {2, 6, 9.99f, 10.5f, 30};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 5; ++i) {
      // Spread around the centre so each one's direction is different.
      float a = static_cast<float>(i) * 1.3f;
      const Vector3 at = glm::normalize(Vector3(std::cos(a), 0.3f, std::sin(a))) * distances[i];
      bodies.push_back(&PhysicsScene::BodyOf(s.Ball("B" + std::to_string(i), at, 0.25f)));
      bodies.back()->SetUseGravity(false);
    }
    s.Frames(1);
    for (Rigidbody* rb : bodies) rb->AddExplosionForce(200, {0, 0, 0}, 10, 0, mode);
    s.Frames(1);
    // An impulse counts in full, while a force acts for one step, so the ball at distance 2 gets
    // 160 in one case and 160 / 60, about 2.67, in the other. No mass appears because the balls
    // keep the default of 1.
    const float dt = mode == ForceMode::Force ? PhysicsWorld::kFixedStep : 1.0f;
    for (int i = 0; i < 5; ++i) {
      const Vector3 v = bodies[i]->GetVelocity();
      const float expected = distances[i] < 10 ? 200 * (1 - distances[i] / 10) * dt : 0;
      EXPECT_NEAR(glm::length(v), expected, 1e-3f * std::max(1.0f, expected)) << i;
      if (expected > 0) {
        // The balls have already moved by the time this is read, but they move along the line from
        // the centre, so the direction is still the one they were pushed in.
        const Vector3 away = glm::normalize(bodies[i]->GetTransform().GetPosition());
        EXPECT_GT(glm::dot(glm::normalize(v), away), 0.999f) << i;
      }
    }
  }
}

// With a radius of 0 there is no falloff, so a ball 50 units away still gets the full 10. The
// impulse shows in the velocity at once, which is why no frame runs between the push and the read.
TEST(Rigidbody, UpwardsModifierLiftsTheDirectionAndRadiusZeroReachesEverywhere) {
  PhysicsScene s;
  Rigidbody& rb = PhysicsScene::BodyOf(s.Ball("B", {50, 0, 0}, 0.25f));
  rb.SetUseGravity(false);
  s.Frames(1);
  rb.AddExplosionForce(10, {0, 0, 0}, 0, 50, ForceMode::Impulse);
  const Vector3 v = rb.GetVelocity();
  EXPECT_NEAR(glm::length(v), 10, 1e-4f);
  EXPECT_NEAR(v.x, v.y, 1e-4f);  // from (0,-50,0) to (50,0,0): 45 degrees up
}

TEST(Rigidbody, ConstraintsFreezeWhatTheySay) {
  using RC = RigidbodyConstraints;
  const RC cases[] = {RC::None,           RC::FreezePositionY,
                      RC::FreezePosition, RC::FreezeRotationX,
                      RC::FreezeRotation, RC::FreezePositionX | RC::FreezeRotationZ,
                      RC::FreezeAll};
  // Both tables are in x, y, z order, so index i picks the flag that belongs to p[i] and w[i].
  const RC posAxis[] = {RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ};
  const RC rotAxis[] = {RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ};
  for (RC c : cases) {
    PhysicsScene s;
    GameObject& o = s.Box("Box", {0, 0, 0});
    Rigidbody& rb = PhysicsScene::BodyOf(o);
    rb.SetConstraints(c);
    EXPECT_EQ(rb.GetConstraints(), c);
    s.Frames(1);
    rb.SetVelocity({1, 2, 3});
    rb.SetAngularVelocity({1, 2, 3});
    s.Frames(30);
    const Vector3 p = o.GetTransform().GetPosition();
    const Vector3 w = rb.GetAngularVelocity();
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(testing::Message() << "constraints " << static_cast<int>(c) << " axis " << i);
      if (HasAny(c, posAxis[i])) {
        EXPECT_EQ(p[i], 0);
      } else {
        // Half a second at 1, 2 and 3 units a second would move the box 0.5, 1 and 1.5, but
        // gravity is on: y goes up by 1 and down by a little over 1.2, ending near -0.25. Hence
        // the absolute value.
        EXPECT_GT(std::abs(p[i]), 0.1f);
      }
      if (HasAny(c, rotAxis[i])) {
        EXPECT_EQ(w[i], 0);
      } else {
        EXPECT_NE(w[i], 0);
      }
    }
    // The rotation must equal the identity exactly, and that holds only where all three rotation
    // bits are set. Comparing with the whole mask leaves out cases that freeze a single axis.
    if ((c & RC::FreezeRotation) == RC::FreezeRotation) {
      EXPECT_EQ(o.GetTransform().GetRotation(), Quaternion(1, 0, 0, 0));
    }
  }
}

// The caster covers 6 units in one second, taking the boulder from z = 2 to 8. Its front face
// starts 3 units short of the ball, so they meet about halfway, and the rest of the run is
// pushing.
TEST(Rigidbody, KinematicBodyFollowsItsParentAndPushesDynamicOnes) {
  PhysicsScene s;
  GameObject& caster = s.scene->CreateGameObject("Caster");
  GameObject& boulder = s.Box("Boulder", {0, 1, 2}, {1, 1, 1}, Body::Kinematic, &caster.GetTransform());
  GameObject& ball = s.Ball("Ball", {0, 1, 6}, 0.5f);
  PhysicsScene::BodyOf(ball).SetUseGravity(false);
  s.Frames(2);
  for (int i = 0; i < 60; ++i) {
    caster.GetTransform().Translate({0, 0, 0.1f}, Space::World);
    s.Frames(1);
  }
  // The boulder keeps its local place; the ball was in its way and got pushed ahead of it.
  EXPECT_EQ(boulder.GetTransform().GetLocalPosition(), Vector3(0, 1, 2));
  // Half the box plus the ball's radius puts the centres 1 apart when touching; 0.9 leaves room
  // for slight overlap.
  EXPECT_GT(ball.GetTransform().GetPosition().z, boulder.GetTransform().GetPosition().z + 0.9f);
  EXPECT_GT(PhysicsScene::BodyOf(ball).GetVelocity().z, 1);
}

TEST(Rigidbody, AThrownBoulderTurnsDynamicKeepsTheVelocityItWasGivenAndFalls) {
  PhysicsScene s;
  GameObject& caster = s.scene->CreateGameObject("Caster");
  caster.GetTransform().SetPosition({0, 2, 0});
  GameObject& boulder = s.Box("Boulder", {0, 2, 1}, {1, 1, 1}, Body::Kinematic, &caster.GetTransform());
  Rigidbody& rb = PhysicsScene::BodyOf(boulder);
  s.Frames(30);
  EXPECT_EQ(boulder.GetTransform().GetPosition(), Vector3(0, 2, 1));  // no gravity while gathering
  rb.SetKinematic(false);
  // The scene's builder turns gravity off for kinematic bodies, so making the body dynamic is not
  // enough for it to fall.
  rb.SetUseGravity(true);
  rb.SetVelocity(boulder.GetTransform().Forward() * 40.0f);
  // Detaching comes after the velocity is set, so changing the parent must keep both the world
  // pose and the velocity. Half a second at 40 then takes z from 1 to 21.
  boulder.GetTransform().SetParent(nullptr);
  s.Frames(30);
  EXPECT_NEAR(boulder.GetTransform().GetPosition().z, 1 + 40 * 0.5f, 0.01f);
  EXPECT_NEAR(rb.GetVelocity().y, -9.81f * 0.5f, 0.01f);
  EXPECT_EQ(caster.GetTransform().GetPosition(), Vector3(0, 2, 0));
}

// Ten frames at 6 units a second cover 1 unit. The second run starts from the place set by code,
// giving 20 + 1 = 21; a solver that kept its own old position would end near 2.
TEST(Rigidbody, CodeThatMovesADynamicBodyTeleportsItAndKeepsItsVelocity) {
  PhysicsScene s;
  GameObject& ball = s.Ball("Ball", {0, 0, 0});
  Rigidbody& rb = PhysicsScene::BodyOf(ball);
  rb.SetUseGravity(false);
  rb.SetVelocity({6, 0, 0});
  s.Frames(10);
  EXPECT_NEAR(ball.GetTransform().GetPosition().x, 1, 1e-4f);
  ball.GetTransform().SetPosition({20, 5, 0});
  s.Frames(10);
  EXPECT_NEAR(ball.GetTransform().GetPosition().x, 21, 1e-4f);
  EXPECT_NEAR(ball.GetTransform().GetPosition().y, 5, 1e-5f);
  EXPECT_NEAR(rb.GetVelocity().x, 6, 1e-5f);
}

TEST(Rigidbody, PiecesGivenABodyAndABoxDuringPlayFallAndLand) {
  PhysicsScene s;
  s.Ground();
  GameObject& cluster = s.scene->CreateGameObject("Cluster");
  cluster.GetTransform().SetPosition({0, 3, 0});
  std::vector<GameObject*> parts;
  for (int i = 0; i < 4; ++i) {
    parts.push_back(&s.scene->CreateGameObject("Part" + std::to_string(i), &cluster.GetTransform()));
    parts.back()->GetTransform().SetLocalPosition({static_cast<float>(i) - 1.5f, 0, 0});
  }
  s.Frames(5);
  // Each part gets its velocity while it is still a child and has no collider, so adding the box
  // and detaching must not reset it. The fall from y = 3 takes about 0.77 s, which at speed 1
  // carries a part past z = 0.5 before it lands.
  for (GameObject* p : parts) {  // in the order the boulder's crash does it
    auto* rb = p->AddComponent<Rigidbody>();
    rb->SetVelocity(p->GetTransform().TransformDirection({0, 0, 1}));
    p->AddComponent<BoxCollider>()->SetSize({0.25f, 0.25f, 0.25f});
    p->GetTransform().SetParent(nullptr);
  }
  // Read before another frame runs: a collider finds its body as soon as it is added.
  EXPECT_EQ(parts[0]->GetComponent<BoxCollider>()->GetAttachedRigidbody(), parts[0]->GetComponent<Rigidbody>());
  s.Frames(120);
  for (GameObject* p : parts) {
    EXPECT_NEAR(p->GetTransform().GetPosition().y, 0.125f, 0.02f) << p->GetName();
    EXPECT_GT(p->GetTransform().GetPosition().z, 0.5f) << p->GetName();
  }
}

// The leg's underside is 1 + 0.5 below the enemy's centre, so the enemy stands at 1.5 and the
// plank, 1 above it, at 2.5. The plank starts as static scenery, so it has to leave the world's
// static shapes and join the body when it is parented.
TEST(Rigidbody, ABodyTakesInCollidersAddedOrMovedUnderItDuringPlay) {
  PhysicsScene s;
  s.Ground();
  GameObject& enemy = s.Box("Enemy", {0, 5, 0});
  Rigidbody& rb = PhysicsScene::BodyOf(enemy);
  rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
  GameObject& plank = s.Box("Plank", {5, 0.5f, 0}, {1, 1, 1}, Body::None);
  s.Frames(5);
  GameObject& leg = s.scene->CreateGameObject("Leg", &enemy.GetTransform());
  leg.GetTransform().SetLocalPosition({0, -1, 0});
  leg.AddComponent<BoxCollider>();
  plank.GetTransform().SetParent(&enemy.GetTransform(), false);
  plank.GetTransform().SetLocalPosition({0, 1, 0});
  s.Frames(120);
  // Standing on the leg now, with the plank riding on top.
  EXPECT_NEAR(enemy.GetTransform().GetPosition().y, 1.5f, 0.02f);
  EXPECT_NEAR(plank.GetTransform().GetPosition().y, 2.5f, 0.02f);
  EXPECT_EQ(leg.GetComponent<BoxCollider>()->GetAttachedRigidbody(), &rb);
  EXPECT_EQ(plank.GetComponent<BoxCollider>()->GetAttachedRigidbody(), &rb);
  // Without its body the enemy is scenery: lifted by code, it stays up; with it, it falls again.
  rb.SetEnabled(false);
  enemy.GetTransform().SetPosition({0, 4, 0});
  s.Frames(30);
  EXPECT_EQ(enemy.GetTransform().GetPosition(), Vector3(0, 4, 0));
  EXPECT_EQ(leg.GetComponent<BoxCollider>()->GetAttachedRigidbody(), nullptr);
  rb.SetEnabled(true);
  s.Frames(90);
  EXPECT_NEAR(enemy.GetTransform().GetPosition().y, 1.5f, 0.02f);
}

// Twenty frames drop the ball a little over half a unit from y = 5, so it is paused in mid-air
// with no contact yet. Position and velocity are compared exactly, since no step may run at all;
// afterwards it must land and report the ground once.
TEST(Rigidbody, TimeScaleZeroFreezesTheWorld) {
  PhysicsScene s;
  s.Ground();
  GameObject& ball = s.Ball("Ball", {0, 5, 0});
  s.Listen(ball);
  s.Frames(20);
  const Vector3 p = ball.GetTransform().GetPosition();
  const Vector3 v = PhysicsScene::BodyOf(ball).GetVelocity();
  const auto steps = s.World().StepCount();
  s.rt.GetClock().SetTimeScale(0);
  s.Frames(200);
  EXPECT_EQ(ball.GetTransform().GetPosition(), p);
  EXPECT_EQ(PhysicsScene::BodyOf(ball).GetVelocity(), v);
  EXPECT_EQ(s.World().StepCount(), steps);
  EXPECT_TRUE(s.log.empty());
  s.rt.GetClock().SetTimeScale(1);
  s.Frames(100);
  EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.5f, 0.02f);
  EXPECT_EQ(s.log, std::vector<std::string>{"Ball:collision:Ground"});
}

// A heap of boxes, some turned, dropped on a ground with a moving kinematic paddle.
std::vector<Vector3> RunHeap(float frameTime, int frames, bool movePaddle) {
  PhysicsScene s;
  s.Ground();
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 24; ++i) {
    // Four columns, two rows and three layers: box 13 is in column 1, row 1, layer 1, at (-0.5,
    // 2.1, 0.9). Neighbours are 0.9 apart but 1 wide, so they start overlapping and the solver has
    // plenty of contacts to order.
    float x = static_cast<float>(i % 4) * 0.9f - 1.4f, z = static_cast<float>(i / 4 % 2) * 0.9f;
    GameObject& b = s.Box("B" + std::to_string(i), {x, 1.0f + static_cast<float>(i / 8) * 1.1f, z});
    b.GetTransform().SetEulerAngles({static_cast<float>(i) * 7.0f, static_cast<float>(i) * 13.0f, 0});
    boxes.push_back(&b);
  }
  GameObject& paddle = s.Box("Paddle", {-6, 0.5f, 0.4f}, {0.5f, 1, 3}, Body::Kinematic);
  for (int f = 0; f < frames; ++f) {
    // The paddle's place depends on the frame number and not on time, so at another frame length
    // it would move at another speed. Runs that compare frame rates must leave it still.
    if (movePaddle) paddle.GetTransform().SetPosition({-6 + 0.05f * static_cast<float>(f), 0.5f, 0.4f});
    s.Frames(1, frameTime);
  }
  std::vector<Vector3> out;
  for (GameObject* b : boxes) {
    out.push_back(b->GetTransform().GetPosition());
    out.push_back(b->GetTransform().GetEulerAngles());
  }
  return out;
}

// The vectors are compared exactly, so a change in the order contacts are solved in, or any state
// carried over between scenes, can fail this even when the heap looks the same.
TEST(Rigidbody, SameInputsGiveTheSamePosesWhateverTheFrameRate) {
  const std::vector<Vector3> a = RunHeap(kFrame, 240, true);
  EXPECT_EQ(a, RunHeap(kFrame, 240, true));
  EXPECT_LT(a[0].y, 0.9f);  // the heap did fall
  // Half as many frames of twice the length run the same fixed steps.
  EXPECT_EQ(RunHeap(kFrame, 240, false), RunHeap(2 * kFrame, 120, false));
}

}  // namespace
