// World and local poses, re-parenting with and without keeping the world pose.
#include "CoreFixture.h"
#include "support/Near.h"

using namespace coretest;
using namespace engine;

namespace {

using sigiltest::ExpectNear;

TEST_F(CoreTest, ChildFollowsItsParentsPoseAndScale) {
  auto& p = scene->CreateGameObject("p");
  auto& c = scene->CreateGameObject("c", &p.GetTransform());
  p.GetTransform().SetPosition({1, 2, 3});
  p.GetTransform().SetRotation(Math::Euler(0, 90, 0));
  p.GetTransform().SetLocalScale({2, 2, 2});
  c.GetTransform().SetLocalPosition({0, 0, 1});
  // The local (0,0,1) is scaled to (0,0,2), turned 90 degrees about y to (2,0,0) and moved by
  // (1,2,3), which gives (3,2,3). Another order of these steps would give another point.
  ExpectNear(c.GetTransform().GetPosition(), {3, 2, 3});
  ExpectNear(c.GetTransform().Forward(), Math::Right);
  // Going to world space and back must return the same point, which holds only if the inverse
  // undoes scale, turn and position.
  ExpectNear(c.GetTransform().InverseTransformPoint(c.GetTransform().TransformPoint({1, 2, 3})), {1, 2, 3});
  // Directions turn but do not scale.
  ExpectNear(p.GetTransform().TransformDirection({0, 0, 1}), {1, 0, 0});
}

TEST_F(CoreTest, ReparentingKeepsTheWorldPoseOrTheLocalOneAsAsked) {
  auto& a = scene->CreateGameObject("a");
  auto& b = scene->CreateGameObject("b");
  a.GetTransform().SetPosition({5, 0, 0});
  a.GetTransform().SetRotation(Math::Euler(0, 45, 0));
  b.GetTransform().SetPosition({1, 1, 1});
  // True keeps the world pose, so the local one is recomputed against the moved and turned parent.
  b.GetTransform().SetParent(&a.GetTransform(), true);
  ExpectNear(b.GetTransform().GetPosition(), {1, 1, 1});
  b.GetTransform().SetParent(nullptr, true);
  ExpectNear(b.GetTransform().GetPosition(), {1, 1, 1});
  EXPECT_EQ(b.GetTransform().GetParent(), nullptr);
  // False keeps the local numbers, which now count from the new parent.
  b.GetTransform().SetParent(&a.GetTransform(), false);
  ExpectNear(b.GetTransform().GetLocalPosition(), {1, 1, 1});
  // Only a is left as a root, since b hangs beneath it again.
  EXPECT_EQ(scene->GetRootObjects().size(), 1u);
}

TEST_F(CoreTest, TranslateInLocalSpaceMovesAlongTheObjectsOwnAxes) {
  auto& o = scene->CreateGameObject("o");
  o.GetTransform().SetRotation(Math::Euler(0, 90, 0));
  // Without a space argument the move follows the object's own axes: its z axis points along world
  // x after the turn.
  o.GetTransform().Translate({0, 0, 2});
  ExpectNear(o.GetTransform().GetPosition(), {2, 0, 0});
  o.GetTransform().Translate({0, 0, 1}, Space::World);
  ExpectNear(o.GetTransform().GetPosition(), {2, 0, 1});
}

TEST_F(CoreTest, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
  auto& p = scene->CreateGameObject("p");
  p.SetActive(false);
  auto& c = scene->CreateGameObject("c");
  // The parent is already inactive, so the child must take on that state when it is attached.
  c.GetTransform().SetParent(&p.GetTransform());
  EXPECT_FALSE(c.IsActiveInHierarchy());
  EXPECT_EQ(p.GetTransform().Find("c"), &c.GetTransform());
}

}  // namespace
