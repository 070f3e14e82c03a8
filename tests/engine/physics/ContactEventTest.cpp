// Contact and trigger reports: who meets whom, who is told, once per new pair, and what
// happens when a handler deactivates, destroys or throws.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PhysicsScene.h"

using namespace engine;
using namespace physicstest;

namespace {

// Moves its object by `step` world units each frame.
class Mover : public Component {
 public:
  Vector3 step{0};
  void Update() override { GetTransform().Translate(step, Space::World); }
};

TEST(ContactEvents, TriggerReportsOncePerNewColliderAndAgainAfterLeaving) {
  PhysicsScene s;
  GameObject& volume = s.Trigger("Volume", {0, 0, 0}, {2, 2, 2});
  s.Listen(volume);
  GameObject& a = s.Box("A", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
  GameObject& b = s.Box("B", {0, 0, -3}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
  s.Listen(a);
  s.Frames(2);
  EXPECT_TRUE(s.log.empty());

  a.GetTransform().SetPosition({0, 0, 0});
  s.Frames(10);  // staying inside is no news
  EXPECT_EQ(Sorted(s.log), Sorted({"Volume:trigger:A", "A:trigger:Volume"}));
  s.log.clear();

  b.GetTransform().SetPosition({0.3f, 0, 0});
  s.Frames(3);
  EXPECT_EQ(s.log, Lines{"Volume:trigger:B"});
  s.log.clear();

  a.GetTransform().SetPosition({-3, 0, 0});
  s.Frames(3);
  EXPECT_TRUE(s.log.empty());
  a.GetTransform().SetPosition({0.5f, 0.5f, 0});
  s.Frames(3);
  EXPECT_EQ(Sorted(s.log), Sorted({"Volume:trigger:A", "A:trigger:Volume"}));
}

// Scenery rests for many steps and then moves only through an object above it: the world
// must see the move though the collider's own transform never changed.
TEST(ContactEvents, SceneryMovedThroughAnAncestorMeetsWhatItNowCovers) {
  PhysicsScene s;
  GameObject& rig = s.scene->CreateGameObject("Rig");
  GameObject& arm = s.scene->CreateGameObject("Arm", &rig.GetTransform());
  GameObject& volume = s.scene->CreateGameObject("Volume", &arm.GetTransform());
  auto* box = volume.AddComponent<BoxCollider>();
  box->SetSize({1, 1, 1});
  box->SetTrigger(true);
  s.Listen(volume);
  s.Box("Sentry", {5, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
  s.Frames(20);
  EXPECT_TRUE(s.log.empty());

  rig.GetTransform().SetPosition({5, 0, 0});  // the grandparent: Volume's locals stay as they were
  s.Frames(3);
  EXPECT_EQ(s.log, Lines{"Volume:trigger:Sentry"});
  s.log.clear();

  // Re-parented under an object far away, with the same local pose: out of reach again.
  GameObject& far = s.scene->CreateGameObject("Far");
  far.GetTransform().SetPosition({0, 50, 0});
  volume.GetTransform().SetParent(&far.GetTransform(), false);
  volume.GetTransform().SetParent(&arm.GetTransform(), false);  // and back: the same line of parents
  rig.GetTransform().SetPosition({-5, 0, 0});
  s.Frames(3);
  s.log.clear();
  rig.GetTransform().SetPosition({5, 0, 0});
  s.Frames(3);
  EXPECT_EQ(s.log, Lines{"Volume:trigger:Sentry"}) << "left and came back";
}

// The pairs the game leans on, and the ones that must stay quiet.
TEST(ContactEvents, PairsMeetByTheirBodiesAndTriggers) {
  struct Side {
    Body body;
    bool trigger;
  };
  struct Case {
    const char* what;
    Side mover, target;
    Lines expected;
  } cases[] = {
      {"bodiless element into a static trap trigger",
       {Body::None, false},
       {Body::None, true},
       {"Mover:trigger:Target", "Target:trigger:Mover"}},
      {"kinematic element into a static trap trigger",
       {Body::Kinematic, true},
       {Body::None, true},
       {"Mover:trigger:Target", "Target:trigger:Mover"}},
      {"enemy body into the player's kinematic trigger",
       {Body::Dynamic, false},
       {Body::Kinematic, true},
       {"Mover:trigger:Target", "Target:trigger:Mover"}},
      {"kinematic boulder against a dynamic enemy",
       {Body::Kinematic, false},
       {Body::Dynamic, false},
       {"Mover:collision:Target", "Target:collision:Mover"}},
      {"dynamic against scenery",
       {Body::Dynamic, false},
       {Body::None, false},
       {"Mover:collision:Target", "Target:collision:Mover"}},
      {"moved scenery through scenery", {Body::None, false}, {Body::None, false}, {}},
      {"kinematic through scenery", {Body::Kinematic, false}, {Body::None, false}, {}},
      {"kinematic through kinematic", {Body::Kinematic, false}, {Body::Kinematic, false}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene s;
    auto make = [&](const char* name, Side side, Vector3 at) -> GameObject& {
      GameObject& o = side.trigger ? s.Trigger(name, at, {1, 1, 1}, side.body) : s.Box(name, at, {1, 1, 1}, side.body);
      if (auto* rb = o.GetComponent<Rigidbody>()) rb->SetUseGravity(false);
      s.Listen(o);
      return o;
    };
    GameObject& mover = make("Mover", c.mover, {-4, 0, 0});
    make("Target", c.target, {0, 0, 0});
    if (c.mover.body == Body::Dynamic)
      PhysicsScene::BodyOf(mover).SetVelocity({6, 0, 0});
    else
      mover.AddComponent<Mover>()->step = {0.1f, 0, 0};
    s.Frames(60);
    EXPECT_EQ(Sorted(s.log), Sorted(c.expected));
  }
}

TEST(ContactEvents, CollisionGoesToTheColliderAndTheBodyObjectsWithTheOtherCollider) {
  PhysicsScene s;
  GameObject& ground = s.Ground();
  s.Listen(ground);
  // An enemy: body on the root, two hit boxes on children side by side; only the right one
  // comes down on a pillar.
  GameObject& enemy = s.scene->CreateGameObject("Enemy");
  enemy.GetTransform().SetPosition({0, 3, 0});
  Rigidbody& rb = *enemy.AddComponent<Rigidbody>();
  rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
  for (const char* name : {"Left", "Right"}) {
    GameObject& part = s.scene->CreateGameObject(name, &enemy.GetTransform());
    part.SetTag("Enemy");
    part.GetTransform().SetLocalPosition({name[0] == 'L' ? -1.0f : 1.0f, 0, 0});
    part.AddComponent<BoxCollider>();
    s.Listen(part);
  }
  s.Listen(enemy);
  GameObject& pillar = s.Box("Pillar", {1, 0.5f, 0}, {1, 1, 1}, Body::None);
  ContactLog& pillarLog = s.Listen(pillar);
  s.Frames(90);
  EXPECT_EQ(Sorted(s.log), Sorted({"Right:collision:Pillar", "Enemy:collision:Pillar", "Pillar:collision:Right"}));
  EXPECT_NEAR(enemy.GetTransform().GetPosition().y, 1.5f, 0.02f);

  const Collision& seenByPillar = pillarLog.last;
  EXPECT_EQ(seenByPillar.rigidbody, &rb);
  EXPECT_EQ(seenByPillar.gameObject->GetTag(), "Enemy");
  EXPECT_EQ(&seenByPillar.collider->GetTransform().GetRoot(), &enemy.GetTransform());
  ASSERT_FALSE(seenByPillar.contacts.empty());
  // Seen from the pillar, the enemy came down on it: it moves down relative to the pillar,
  // and the contact normal points from the enemy into the pillar.
  EXPECT_LT(seenByPillar.relativeVelocity.y, -5);
  EXPECT_LT(seenByPillar.contacts[0].normal.y, -0.99f);
  EXPECT_NEAR(seenByPillar.contacts[0].point.y, 1, 0.02f);
  const Collision& seenByEnemy = enemy.GetComponent<ContactLog>()->last;
  EXPECT_EQ(seenByEnemy.rigidbody, nullptr);
  EXPECT_GT(seenByEnemy.relativeVelocity.y, 5);
  EXPECT_GT(seenByEnemy.contacts[0].normal.y, 0.99f);
}

// Runs a function on the first report its object gets.
class OnFirstReport : public Component {
 public:
  std::function<void(Component&)> act;
  int* reports = nullptr;  // outlives the component, which may be destroyed
  void OnTriggerEnter(Collider&) override { Fire(); }
  bool HearsTrigger(const Collider&) const override { return true; }
  void OnCollisionEnter(const Collision&) override { Fire(); }
  void Fire() {
    if ((*reports)++ == 0 && act) act(*this);
  }
};

TEST(ContactEvents, AnObjectDeactivatedOrDestroyedByAHandlerGetsNoFurtherReports) {
  const std::function<void(Component&)> actions[] = {
      [](Component& c) { c.GetGameObject().SetActive(false); },
      [](Component& c) { c.GetScene().Destroy(c.GetGameObject()); },
  };
  for (const auto& act : actions) {
    PhysicsScene s;
    // Two overlapping traps: the ball enters both in the same step.
    s.Listen(s.Trigger("TrapA", {0, 0, 0}, {2, 2, 2}));
    s.Listen(s.Trigger("TrapB", {0, 0.2f, 0}, {2, 2, 2}));
    GameObject& ball = s.Ball("Ball", {0, 4, 0});
    int reports = 0;
    auto* first = ball.AddComponent<OnFirstReport>();
    first->act = act;
    first->reports = &reports;
    s.Listen(ball);  // after OnFirstReport: must not hear anything
    s.Frames(60);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "Ball:trigger:TrapA") +
                  std::count(s.log.begin(), s.log.end(), "Ball:trigger:TrapB"),
              0);
    // The traps heard the ball come in: their halves of the pairs were already due.
    EXPECT_GE(s.log.size(), 1u);
  }
}

TEST(ContactEvents, AnObjectMarkedForDestructionBeforeAStepMeetsNothingInIt) {
  // A restart clears the last run's casts in its button handler, ahead of the frame's physics.
  PhysicsScene s;
  s.Listen(s.Trigger("Trap", {0, 0, 0}, {2, 2, 2}));
  GameObject& cast = s.Box("Cast", {-3, 0, 0}, {0.2f, 0.2f, 0.2f}, Body::Kinematic);
  GameObject& hit = s.Box("Hit", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::None, &cast.GetTransform());
  s.Listen(hit);
  s.Frames(2);
  cast.GetTransform().SetPosition({0, 0, 0});
  s.scene->Destroy(cast);
  s.Frames(2);
  EXPECT_TRUE(s.log.empty()) << s.log.front();
  EXPECT_EQ(s.World().BodyCount(), 0u);
  EXPECT_EQ(s.World().ColliderCount(), 1u) << "the trap's";
}

TEST(ContactEvents, DeactivatedObjectsAreOutOfTheWorldUntilReactivated) {
  PhysicsScene s;
  s.Ground();
  GameObject& volume = s.Trigger("Volume", {0, 0.5f, 0}, {4, 1, 4});
  s.Listen(volume);
  GameObject& ball = s.Ball("Ball", {0, 5, 0});
  ball.SetActive(false);
  s.Frames(60);
  EXPECT_TRUE(s.log.empty());
  EXPECT_EQ(ball.GetTransform().GetPosition(), Vector3(0, 5, 0));
  ball.SetActive(true);
  s.Frames(90);
  EXPECT_EQ(s.log, Lines{"Volume:trigger:Ball"});
  EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.5f, 0.02f);
  s.log.clear();
  // Off and on again while inside: a new entry.
  ball.SetActive(false);
  s.Frames(1);
  ball.SetActive(true);
  s.Frames(1);
  EXPECT_EQ(s.log, Lines{"Volume:trigger:Ball"});
  // A disabled trigger hears nothing.
  s.log.clear();
  volume.GetComponent<BoxCollider>()->SetEnabled(false);
  ball.GetTransform().SetPosition({0, 0.6f, 1});
  s.Frames(5);
  EXPECT_TRUE(s.log.empty());
}

class Thrower : public Component {
 public:
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("trap jammed"); }
  bool HearsTrigger(const Collider&) const override { return true; }
};

TEST(ContactEvents, AThrowingHandlerIsReportedAndTheOthersStillRun) {
  PhysicsScene s;
  GameObject& trap = s.Trigger("Trap", {0, 0, 0}, {2, 2, 2});
  trap.AddComponent<Thrower>();
  s.Listen(trap);
  s.Box("Rock", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
  s.Frames(60);
  EXPECT_EQ(s.log, Lines{"Trap:trigger:Rock"});
  EXPECT_TRUE(s.rt.GetLog().Contains("OnTriggerEnter on 'Trap': trap jammed"));
}

}  // namespace
