// BoxCollider's field table and size.
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("size", mSize);
  RequireNonNegative("size", mSize);
}

void BoxCollider::SetSize(const Vector3& size) {
  mSize = glm::abs(size);
  ShapeChanged();
}

}  // namespace engine
