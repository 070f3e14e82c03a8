// Bullet shapes for colliders. Shapes are rebuilt, never rescaled in place, whenever a size
// or the world scale changes: debris shrinks every frame and this keeps the numbers exact.
#include "ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics {

namespace {
// Turns a box, sphere or capsule collider into a new Bullet shape with the world scale worked into
// its dimensions, and gives its volume alongside.
constexpr float kMinExtent = 1e-4f;  // Bullet degenerates on zero-sized shapes
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

BuiltShape BuildShape(const Collider& collider, const Vector3& worldScale) {
  // A mirrored axis has a negative scale, but a shape needs positive sizes.
  const Vector3 s = glm::abs(worldScale);
  BuiltShape out;
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    Vector3 half = glm::max(glm::abs(box->GetSize()) * s * 0.5f, Vector3(kMinExtent));
    out.shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    out.volume = 8 * half.x * half.y * half.z;
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    // A sphere cannot stretch, so the largest axis scale decides: radius 0.5 at scale (1, 2, 3)
    // gives 1.5.
    float r = std::max(std::abs(sphere->GetRadius()) * std::max({s.x, s.y, s.z}), kMinExtent);
    out.shape = std::make_unique<btSphereShape>(r);
    out.volume = 4.0f / 3.0f * kPi * r * r * r;
  } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    int axis = static_cast<int>(capsule->GetDirection());
    float along = s[axis];
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::max(std::abs(capsule->GetRadius()) * across, kMinExtent);
    float h = std::abs(capsule->GetHeight()) * along;
    // The collider's height includes both caps, while Bullet wants only the part between them:
    // height 2 with radius 0.5 leaves 1. A height under two radii leaves 0, which is a plain
    // sphere.
    float cylinder = std::max(0.0f, h - 2 * r);
    if (axis == 0)
      out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    else if (axis == 1)
      out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    else
      out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    out.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
  } else {
    // Any other collider still gets a valid shape, a tiny sphere whose volume stays 0 and so adds
    // no weight.
    out.shape = std::make_unique<btSphereShape>(kMinExtent);
  }
  return out;
}

}  // namespace engine::physics
