// The jump curve of the player's moves: a quadratic Bezier point.
#include "game/shared/MathUtility.h"

namespace game {

engine::Vector3 MathUtility::GetBezier(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                       const engine::Vector3& p2) {
  t = engine::Math::Clamp01(t);
  const float u = 1 - t;
  return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

}  // namespace game
