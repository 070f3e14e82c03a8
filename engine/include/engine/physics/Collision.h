// What a contact callback is told: the other side of a new touching pair and where they touch.
// Handed to OnCollisionEnter for the length of the call; keep a Ref to anything you need later.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vector3 point{0};      // world space, between the two surfaces
  Vector3 normal{0};     // world space, from the other collider towards this one
  float separation = 0;  // negative while the two overlap
};

struct Collision {
  Collider* collider = nullptr;        // the other side's collider
  GameObject* gameObject = nullptr;    // the object that collider is on
  Rigidbody* rigidbody = nullptr;      // the other side's body; null for scenery
  Vector3 relativeVelocity{0};         // the other side's velocity minus this side's, just before impact
  std::vector<ContactPoint> contacts;  // at least one

  Transform& GetTransform() const;  // of `gameObject`
};

}  // namespace engine
