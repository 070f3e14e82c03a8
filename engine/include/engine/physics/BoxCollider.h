// BoxCollider: an axis-aligned box in its object's own space. Leans on Collider.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Fields in files: "size" ([1,1,1], no negative component), and Collider's.
class BoxCollider final : public Collider {
 public:
  void Fields(FieldVisitor& v) override;

  Vector3 GetSize() const { return mSize; }
  // Full edge lengths; negative components are taken as positive. Applies at the next step.
  void SetSize(const Vector3& size);

 private:
  Vector3 mSize{1};
};

}  // namespace engine
