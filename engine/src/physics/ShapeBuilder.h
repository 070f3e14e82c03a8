// Bullet shapes for colliders, at the collider's world scale.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace engine::physics {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  float volume = 0;  // weights the centre of mass of a compound body
};

BuiltShape BuildShape(const Collider& collider, const Vector3& worldScale);

}  // namespace engine::physics
