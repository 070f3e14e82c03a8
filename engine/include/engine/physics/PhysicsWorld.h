// PhysicsWorld: the per-scene rigid-body world, made on demand by the first physics component
// (scene.GetSystem<PhysicsWorld>()). Leans on Bullet, kept out of this header.
//
// In the physics phase of each frame it runs fixed steps of kFixedStep seconds of game time
// (frame time is accumulated; at most kMaxSubSteps per frame, the rest is dropped), so the
// outcome does not depend on the frame rate; while the time scale is 0 it does nothing at all.
// Each fixed step:
//   1. brings in what changed: components added or removed, re-parenting, shapes, layers,
//      kinematic bodies and scenery to their transforms, dynamic bodies moved by code;
//   2. simulates;
//   3. writes dynamic bodies' world poses back to their transforms (parents are kept);
//   4. delivers OnCollisionEnter and OnTriggerEnter for pairs that started touching.
// Same scene, same calls, same step sizes: same poses, bit for bit.
//
// Which pairs meet:
//   solid vs solid   push each other and report OnCollisionEnter when at least one is a
//                    dynamic body (kinematic vs dynamic included); otherwise they pass.
//   trigger vs any   report OnTriggerEnter when at least one of the two moves: it has a body
//                    (kinematic or dynamic) or it is scenery that code has moved. Triggers
//                    meet triggers too. Nothing is pushed. A trigger pair is only worked out
//                    while some component its report would go to hears the other side
//                    (Component::HearsTrigger); one that starts to hear it later is told at the
//                    next step if the two still overlap.
//   same body        never meet.
//   layers           the collision matrix decides first, by the layers of the colliders'
//                    objects (a body's solids go by the body object's layer).
// Each report goes to every component of the collider's object and, when the collider belongs
// to a body on another object, to every component of that object as well, enabled or not, so
// a handler may enable a behaviour. Reports of one step go out after the step, in a fixed
// order. An object marked for destruction before a step (itself or an object above it) starts
// no pair in it. An object deactivated or marked for destruction during the reports gets no
// further ones; it is still named as the other side of reports already due to others. A pair that
// separates and touches again (or leaves the world and comes back) reports again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

class Rigidbody;
class Collider;

class PhysicsWorld final : public SceneSystem {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;
  static constexpr int kMaxSubSteps = 5;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void OnPhase(FramePhase phase, float deltaTime) override;

  // World units per second squared; (0, -9.81, 0) unless the scene says otherwise.
  Vector3 GetGravity() const;
  void SetGravity(const Vector3& gravity);

  // Layers are 0..31. Takes effect at the next fixed step, also for pairs touching now.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Fixed steps run so far.
  std::uint64_t StepCount() const { return mSteps; }
  // Rigidbodies and colliders the world knows now, in the world or waiting for the next step.
  std::size_t BodyCount() const;
  std::size_t ColliderCount() const;

 private:
  struct Impl;
  friend class Rigidbody;
  friend class Collider;

  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);

  class Sync;
  void FixedStep();
  void WriteBack();

  Scene& mScene;
  std::unique_ptr<Impl> mImpl;
  double mAccumulator = 0;
  std::uint64_t mSteps = 0;
};

}  // namespace engine
