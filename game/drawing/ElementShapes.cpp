// Element outlines: corners of the square, triangle and Z; a ring closed with a hand's
// overlap; a spiral of two and a half turns.
#include "game/drawing/ElementShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

using engine::Vector2;
constexpr float kPi = std::numbers::pi_v<float>;

std::vector<Vector2> Ellipse(float w, float h, float startDeg, float turns, bool clockwise) {
  std::vector<Vector2> out;
  const int n = std::max(24, static_cast<int>(64 * turns));
  const float sign = clockwise ? -1.0f : 1.0f;
  for (int i = 0; i <= n; ++i) {
    const float a = startDeg * kPi / 180 + sign * 2 * kPi * turns * static_cast<float>(i) / static_cast<float>(n);
    out.emplace_back(w / 2 * std::cos(a), h / 2 * std::sin(a));
  }
  return out;
}

std::vector<Vector2> Spiral(float radius, float turns, bool clockwise) {
  std::vector<Vector2> out;
  const float total = turns * 2 * kPi;
  const float sign = clockwise ? -1.0f : 1.0f;
  // Points about 8 units apart along the curve, from the centre out.
  for (float t = 0; t <= total;) {
    const float r = radius * t / total;
    out.emplace_back(r * std::cos(sign * t), r * std::sin(sign * t));
    t += 8.0f / std::max(r, 8.0f);
  }
  return out;
}

}  // namespace

std::vector<Vector2> ShapeOutline(eElementType element, float w, float h, bool clockwise) {
  const Vector2 tl(-w / 2, h / 2), tr(w / 2, h / 2), br(w / 2, -h / 2), bl(-w / 2, -h / 2);
  switch (element) {
    case eElementType::EARTH:
      return clockwise ? std::vector<Vector2>{tl, tr, br, bl, tl} : std::vector<Vector2>{tl, bl, br, tr, tl};
    case eElementType::AIR:
      return Ellipse(w, h, 90, 1.03f, clockwise);  // a hand closes a ring with a little overlap
    case eElementType::FIRE: {
      const Vector2 apex(0, h / 2);
      return clockwise ? std::vector<Vector2>{apex, br, bl, apex} : std::vector<Vector2>{apex, bl, br, apex};
    }
    case eElementType::WATER:
      return {tl, tr, bl, br};
    case eElementType::ELECTRIC:
      return Spiral(std::max(w, h) / 2, 2.5f, clockwise);
    case eElementType::NONE:
      break;
  }
  return {};
}

std::string_view ShapeName(eElementType element) {
  switch (element) {
    case eElementType::EARTH:
      return "SQUARE";
    case eElementType::AIR:
      return "CIRCLE";
    case eElementType::FIRE:
      return "TRIANGLE";
    case eElementType::WATER:
      return "Z";
    case eElementType::ELECTRIC:
      return "SPIRAL";
    case eElementType::NONE:
      break;
  }
  return "";
}

}  // namespace game
