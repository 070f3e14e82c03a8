// The Bullet side of a PhysicsWorld: the Bullet world with our pair rules, and the records of
// every body and collider the world knows. Shared by the world and the components' sources.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "ContactTracker.h"
#include "PairRules.h"
#include "Proxies.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  btDefaultCollisionConfiguration config;
  physics::PairRules rules;
  physics::PairDispatcher dispatcher{&config, rules};
  physics::PairFilter filter{rules};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  // Registration order: the order of every walk, so runs repeat exactly.
  std::vector<std::unique_ptr<physics::BodyProxy>> bodies;
  std::vector<std::unique_ptr<physics::ColliderProxy>> colliders;
  physics::ContactTracker contacts;
  std::uint32_t nextColliderId = 1;
  bool refilter = false;  // the layer matrix changed: every pair is looked at again

  // Settings of a Rigidbody onto its Bullet body (all but the kinematic flag).
  void ApplySettings(physics::BodyProxy& b) const;
};

namespace physics {
// Drag per second (each step scales the velocity by 1 / (1 + dt * drag)) as Bullet damping.
float DampingFor(float drag);
// The object pose for a Bullet centre-of-mass pose.
Pose ObjectPoseOf(const BodyProxy& b);
}  // namespace physics

}  // namespace engine
