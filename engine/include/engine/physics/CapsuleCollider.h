// CapsuleCollider: a cylinder with half-sphere caps along one local axis. Leans on Collider.
#pragma once

#include <span>
#include <string_view>

#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection : int { X = 0, Y = 1, Z = 2 };

template <>
struct EnumNames<CapsuleDirection> {
  static constexpr std::string_view values[] = {"X", "Y", "Z"};
  static constexpr std::span<const std::string_view> names{values};
};

// Fields in files: "radius" (0.5), "height" (2, tip to tip; below twice the radius it is a
// ball), "direction" ("X", "Y" or "Z", default "Y"), and Collider's. No negative numbers.
class CapsuleCollider final : public Collider {
 public:
  void Fields(FieldVisitor& v) override;

  float GetRadius() const { return mRadius; }
  void SetRadius(float radius);
  float GetHeight() const { return mHeight; }
  void SetHeight(float height);
  CapsuleDirection GetDirection() const { return mDirection; }
  void SetDirection(CapsuleDirection direction);

 private:
  float mRadius = 0.5f;
  float mHeight = 2;
  CapsuleDirection mDirection = CapsuleDirection::Y;
};

}  // namespace engine
