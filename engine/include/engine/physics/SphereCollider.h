// SphereCollider: a ball around the collider's centre. Leans on Collider.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Fields in files: "radius" (0.5, not negative), and Collider's. Under a non-uniform scale the
// largest axis wins.
class SphereCollider final : public Collider {
 public:
  void Fields(FieldVisitor& v) override;

  float GetRadius() const { return mRadius; }
  void SetRadius(float radius);

 private:
  float mRadius = 0.5f;
};

}  // namespace engine
