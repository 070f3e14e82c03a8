// CapsuleCollider's field table and dimensions.
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "FieldChecks.h"

namespace engine {

// Loads and sets a capsule's dimensions under one set of limits: loading throws on a negative
// radius or height or a direction outside 0 to 2, while the setters take the absolute value or
// ignore the call.
void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("radius", mRadius);
  v("height", mHeight);
  v("direction", mDirection);
  RequireNonNegative("radius", mRadius);
  RequireNonNegative("height", mHeight);
  if (static_cast<int>(mDirection) < 0 || static_cast<int>(mDirection) > 2)
    physics::FailField("direction", "expected \"X\", \"Y\" or \"Z\"");
}

void CapsuleCollider::SetRadius(float radius) {
  mRadius = std::abs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  mHeight = std::abs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  // An out-of-range cast leaves both the direction and the shape version unchanged.
  if (static_cast<int>(direction) < 0 || static_cast<int>(direction) > 2) return;
  mDirection = direction;
  ShapeChanged();
}

}  // namespace engine
