// The single `instance` every manager registers: who holds it as copies wake and go, and that a
// manager built on its own base still runs that base's hooks.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/shared/Manager.h"

namespace {

// A base with hooks of its own, as the factories and the panel switcher have.
struct Watch : engine::Component {
  static inline int awoken = 0, destroyed = 0;
  void Awake() override { ++awoken; }
  void OnDestroy() override { ++destroyed; }
};
struct Keeper : game::Manager<Keeper, Watch> {};

TEST(ManagerTest, TheLastCopyToWakeHoldsTheInstanceUntilItIsDestroyed) {
  engine::Runtime rt(engine::Services::Fakes());
  rt.Registry().Add<Keeper>("Keeper");
  engine::Scene& scene = rt.NewScene("Managers");
  engine::GameObject& first = scene.CreateGameObject("first");
  Keeper* a = first.AddComponent<Keeper>();
  EXPECT_EQ(Keeper::instance, a);
  EXPECT_EQ(Watch::awoken, 1);  // the base's own Awake ran too

  engine::GameObject& later = scene.CreateGameObject("later");
  later.SetActive(false);
  Keeper* b = later.AddComponent<Keeper>();
  EXPECT_EQ(Keeper::instance, a) << "a copy that has not woken registers nothing";
  later.SetActive(true);
  EXPECT_EQ(Keeper::instance, b);

  scene.Destroy(first);
  rt.Step(1.0f / 60);
  EXPECT_EQ(Keeper::instance, b) << "destroying a copy that no longer holds it leaves the live one";
  EXPECT_EQ(Watch::destroyed, 1);

  scene.Destroy(later);
  rt.Step(1.0f / 60);
  EXPECT_EQ(Keeper::instance, nullptr);
  EXPECT_EQ(Watch::destroyed, 2);
}

}  // namespace
