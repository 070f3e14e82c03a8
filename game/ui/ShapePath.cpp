// Corner lists for the straight shapes, sampled curves for the circle and the spiral.
#include "game/ui/ShapePath.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Gives each element a drawable path and finds points along such a path. Straight shapes are
// corner lists, while Curve samples the circle and the spiral. PointAlong measures by length
// rather than by index, so a steady t moves at an even speed however unevenly the points are
// spaced.
constexpr float kPi = 3.14159265f;

// Returns samples + 1 points, both ends included. `samples` must be above zero, since f divides by
// it.
std::vector<engine::Vector2> Curve(float turns, float r0, float r1, int samples) {
  std::vector<engine::Vector2> out;
  for (int i = 0; i <= samples; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(samples);
    const float a = kPi / 2 + f * turns * 2 * kPi;  // from the top, counterclockwise
    const float r = r0 + (r1 - r0) * f;
    out.emplace_back(std::cos(a) * r, std::sin(a) * r);
  }
  return out;
}
}  // namespace

std::string_view ShapeName(eElementType type) {
  switch (type) {
    case eElementType::EARTH:
      return "SQUARE";
    case eElementType::FIRE:
      return "TRIANGLE";
    case eElementType::AIR:
      return "CIRCLE";
    case eElementType::WATER:
      return "Z";
    case eElementType::ELECTRIC:
      return "SPIRAL";
    default:
      return "";
  }
}

std::vector<engine::Vector2> ShapePath(eElementType type) {
  switch (type) {
    case eElementType::EARTH:
      return {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    case eElementType::FIRE:
      return {{0, 1}, {-1, -0.8f}, {1, -0.8f}, {0, 1}};
    case eElementType::AIR:
      return Curve(1, 1, 1, 48);
    case eElementType::WATER:
      return {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    case eElementType::ELECTRIC:
      // The end lies at 90 + 2.25 * 360 = 900 degrees, which is 180, so the spiral finishes near
      // (-1, 0).
      return Curve(2.25f, 0.08f, 1, 72);
    default:
      return {};
  }
}

engine::Vector2 PointAlong(const std::vector<engine::Vector2>& path, float t) {
  if (path.empty()) return engine::Vector2(0);
  float total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) total += engine::Math::Distance(path[i - 1], path[i]);
  float left = std::clamp(t, 0.0f, 1.0f) * total;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const float d = engine::Math::Distance(path[i - 1], path[i]);
    // On the square, t = 0.5 gives left = 4; the first side takes 2, and the second ends exactly
    // at (1, -1). The d > 0 test keeps repeated points from dividing by zero.
    if (left <= d && d > 0) return path[i - 1] + (path[i] - path[i - 1]) * (left / d);
    left -= d;
  }
  // Reached by a single point, by points that all coincide, or when rounding leaves a small
  // remainder.
  return path.back();
}

}  // namespace game
