// Collider: joins and leaves the scene's physics world with its life-cycle hooks; the world
// does the rest at its next fixed step.
#include "engine/physics/Collider.h"

#include "FieldChecks.h"
#include "Proxies.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Ties membership in the physics world to the life-cycle hooks: enabling adds the collider only
// while it has no proxy, and disabling or destruction removes it only when it has one. Edits just
// raise the shape version or mark the proxy dirty.
Collider::~Collider() { Leave(); }

void Collider::Fields(FieldVisitor& v) {
  v("isTrigger", mTrigger);
  v("center", mCenter);
  // The visitor can write the fields directly, past the setters, so both change signals are raised
  // here.
  ShapeChanged();
  if (mProxy) mProxy->ownerDirty = true;
}

void Collider::OnEnable() {
  if (!mProxy) GetScene().GetSystem<PhysicsWorld>().Add(*this);
}
void Collider::OnDisable() { Leave(); }
void Collider::OnDestroy() { Leave(); }

void Collider::Leave() {
  if (mProxy && mWorld) mWorld->Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == mTrigger) return;
  mTrigger = trigger;
  if (mProxy) mProxy->ownerDirty = true;
}

void Collider::SetCenter(const Vector3& center) {
  mCenter = center;
  ShapeChanged();
}

void Collider::ShapeChanged() { ++mShapeVersion; }

Rigidbody* Collider::GetAttachedRigidbody() const {
  // The search starts at the collider's own object and climbs, so the nearest active body wins and
  // a disabled one is passed over.
  for (const Transform* t = &GetTransform(); t; t = t->GetParent())
    for (const auto& c : t->GetGameObject().Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::RequireNonNegative(const char* field, float value) {
  if (value < 0) physics::FailField(field, "must not be negative, found " + physics::Describe(value));
}

void Collider::RequireNonNegative(const char* field, const Vector3& value) {
  if (value.x < 0 || value.y < 0 || value.z < 0)
    physics::FailField(field, "must not be negative, found " + physics::Describe(value));
}

}  // namespace engine
