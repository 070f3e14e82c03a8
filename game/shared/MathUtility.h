// Stateless class-level helpers shared across the game; the component is never placed in a
// scene. Stroke classification and the jump curve join these with their subsystems.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/shared/eElementType.h"

namespace game {

class MathUtility : public engine::Component {
 public:
  // Saved switches are integers: anything above 0 is on, 0 and negatives are off.
  static bool int2bool(int value) { return value > 0; }
  static int bool2int(bool value) { return value ? 1 : 0; }

  // The element a finished stroke casts, or NONE (defined with the gesture classifier, in
  // game/drawing/MathUtilityGetType.cpp).
  static eElementType GetType(const std::vector<engine::Vector2>& points);
  // Quadratic Bezier point at t (clamped to [0, 1]) with control point p1 (defined with the
  // player, in game/player/MathUtilityGetBezier.cpp).
  static engine::Vector3 GetBezier(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                   const engine::Vector3& p2);
};

}  // namespace game
