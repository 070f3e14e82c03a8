// Collider: the base of the shapes the physics world knows. Leans on PhysicsWorld, which turns
// each collider into part of its rigid body or into a piece of scenery.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics {
struct ColliderProxy;
}

// Fields in files: "isTrigger" (false), "center" ([0,0,0], in the object's own space).
//
// A collider belongs to the nearest Rigidbody on its object or above it; colliders of one
// body make a single compound shape. A collider with no body above it is scenery: it stays
// where it is, or follows its transform when code moves it. Shapes scale with the object's
// world scale. Disabling the collider (SetEnabled) or its object takes it out of the world.
//
// A trigger does not push; it reports OnTriggerEnter when another collider starts to overlap
// it, to both sides, as long as at least one of the two moves (has a body, kinematic or not,
// or is scenery that code has moved).
class Collider : public Component {
 public:
  ~Collider() override;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool IsTrigger() const { return mTrigger; }
  void SetTrigger(bool trigger);
  Vector3 GetCenter() const { return mCenter; }
  void SetCenter(const Vector3& center);

  // The body this collider moves with: the nearest active Rigidbody on this object or above.
  Rigidbody* GetAttachedRigidbody() const;

 protected:
  Collider() = default;
  // Subclasses call this whenever their shape's numbers change.
  void ShapeChanged();
  // For Fields tables: throws LoadError naming the field; the loader adds file and place.
  static void RequireNonNegative(const char* field, float value);
  static void RequireNonNegative(const char* field, const Vector3& value);

 private:
  friend class PhysicsWorld;

  void Leave();

  PhysicsWorld* mWorld = nullptr;
  physics::ColliderProxy* mProxy = nullptr;  // set while the world knows this collider
  Vector3 mCenter{0};
  bool mTrigger = false;
  std::uint32_t mShapeVersion = 0;
};

}  // namespace engine
