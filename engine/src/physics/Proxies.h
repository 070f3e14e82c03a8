// The physics world's record of each body and collider, and the Bullet objects behind them.
// Components hold a pointer to their record while the world knows them; the world owns both.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
class Rigidbody;
class Collider;
}  // namespace engine

namespace engine::physics {

struct BodyProxy;
struct ColliderProxy;

enum class Motion : std::uint8_t {
  Static,       // scenery that has never moved
  MovedStatic,  // scenery that code has moved at least once: it may run into other scenery
  Kinematic,
  Dynamic,
};

// What every Bullet object's user pointer leads to: enough to decide whether two may meet.
struct PairTag {
  BodyProxy* body = nullptr;          // the body it moves with, if any
  ColliderProxy* collider = nullptr;  // the one collider behind a stand-alone object; null for a body
  int layer = 0;
  Motion motion = Motion::Static;
  bool trigger = false;
  bool hasShape = true;  // false for a body without solid colliders
};

inline PairTag* TagOf(const btCollisionObject* o) { return static_cast<PairTag*>(o->getUserPointer()); }

struct Pose {
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1};
  bool operator==(const Pose&) const = default;
};

// The change counts of a transform and its ancestors when a pose was last read from them:
// while none has moved on, the pose read then still holds and need not be read again.
class PoseStamp {
 public:
  // True when `t`, an ancestor or the line of ancestors changed since the last Take.
  bool Changed(const Transform& t) const;
  void Take(const Transform& t);
  void Clear() { mChain.clear(); }

 private:
  std::vector<std::pair<const Transform*, std::uint32_t>> mChain;
};

struct BodyProxy {
  PairTag tag;
  Rigidbody* component = nullptr;
  GameObject* object = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;
  std::unique_ptr<btSphereShape> placeholder;  // stands in while the body has no solid collider
  std::vector<ColliderProxy*> solids;          // compound children, in this order
  Vector3 centerOfMass{0};                     // in the object's frame, world units
  Pose pose;                                   // the object's world pose as last read or written
  PoseStamp stamp;                             // what `pose` was read from
  Vector3 velocityBeforeStep{0};
  bool inWorld = false;
  bool activeBeforeStep = false;
  bool kinematicInWorld = false;  // what Bullet was last told
  bool shapeDirty = true;
  bool readd = true;  // flags or filtering changed: take out of the world and back in

  // The Bullet pose of the centre of mass for an object pose.
  btTransform CenterTransform(const Pose& p) const;
};

struct ColliderProxy {
  PairTag tag;
  Collider* component = nullptr;
  GameObject* object = nullptr;
  std::uint32_t id = 0;  // stable while the collider stays in the world; orders reports
  BodyProxy* owner = nullptr;
  bool inCompound = false;
  bool ownerDirty = true;
  std::vector<const Transform*> chain;  // parents up to the root when the owner was chosen
  PoseStamp stamp;                      // the transforms as this step's sync found them
  bool moved = true;                    // the stamp changed this step: poses are read afresh

  // As a compound child: pose in the body's frame and the shape version it was built from.
  Pose relative;
  std::uint32_t builtVersion = 0;
  float volume = 0;

  // As a stand-alone object (a trigger, or scenery).
  std::unique_ptr<btCollisionObject> standalone;
  std::unique_ptr<btCollisionShape> shape;
  Pose pose;
  bool inWorld = false;
  bool readd = false;  // flags or filtering changed
};

}  // namespace engine::physics
