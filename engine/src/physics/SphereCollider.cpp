// SphereCollider's field table and radius.
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("radius", mRadius);
  RequireNonNegative("radius", mRadius);
}

void SphereCollider::SetRadius(float radius) {
  mRadius = std::abs(radius);
  ShapeChanged();
}

}  // namespace engine
