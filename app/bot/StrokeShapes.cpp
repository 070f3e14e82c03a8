// Element shapes as finger paths: the outline, then a walk along it at a hand's pace with a
// sway across the line. Leans on the engine's seedable random source only.
#include "StrokeShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/drawing/ElementShapes.h"

namespace app {

namespace {

using engine::Vector2;
using game::eElementType;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMargin = 40;  // kept clear of the draw area's edges, pixels

float Length(const std::vector<Vector2>& path) {
  float total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) total += engine::Math::Distance(path[i - 1], path[i]);
  return total;
}

}  // namespace

StrokeStyle HumanStyle(eElementType element, engine::Random& random) {
  StrokeStyle s;
  s.size = random.Range(360.0f, 480.0f);
  s.slant = random.Range(-7.0f, 7.0f);
  s.pace = random.Range(24.0f, 34.0f);
  s.wobble = random.Range(3.0f, 8.0f);
  s.clockwise = random.Value() < 0.5f;
  switch (element) {
    case eElementType::EARTH:
      s.aspect = random.Range(1.0f, 1.4f);  // people draw squares wider than tall
      break;
    case eElementType::ELECTRIC:
      s.aspect = 1;
      break;
    default:
      s.aspect = random.Range(0.9f, 1.2f);
      break;
  }
  return s;
}

std::vector<Vector2> ShapeOutline(eElementType element, const StrokeStyle& style) {
  const float w = style.aspect >= 1 ? style.size : style.size * style.aspect;
  const float h = style.aspect >= 1 ? style.size / style.aspect : style.size;
  return game::ShapeOutline(element, w, h, style.clockwise);
}

std::vector<Vector2> FingerPath(eElementType element, const StrokeStyle& style, const engine::UiRect& area,
                                engine::Random& random) {
  std::vector<Vector2> outline = ShapeOutline(element, style);
  if (outline.size() < 2) return {};

  // Slant, then shrink to what the area can hold.
  const float a = style.slant * kPi / 180, c = std::cos(a), s = std::sin(a);
  Vector2 lo(1e9f), hi(-1e9f);
  for (Vector2& p : outline) {
    p = Vector2(c * p.x - s * p.y, s * p.x + c * p.y);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const Vector2 room = glm::max(area.size - Vector2(2 * kMargin), Vector2(1));
  const Vector2 extent = glm::max(hi - lo, Vector2(1));
  const float fit = std::min(1.0f, std::min(room.x / extent.x, room.y / extent.y));
  const Vector2 slack = glm::max(room - extent * fit, Vector2(0)) * 0.5f;
  const Vector2 offset(random.Range(-slack.x, slack.x) * 0.5f, random.Range(-slack.y, slack.y) * 0.5f);
  const Vector2 centre = area.Center() + offset - (lo + hi) * 0.5f * fit;
  for (Vector2& p : outline) p = centre + p * fit;

  // Two slow waves across the line and a pace that speeds up after the press and drifts.
  const float total = Length(outline);
  const float phase1 = random.Range(0.0f, 2 * kPi), phase2 = random.Range(0.0f, 2 * kPi);
  const float wave1 = random.Range(180.0f, 320.0f), wave2 = random.Range(60.0f, 110.0f);
  const float pacePhase = random.Range(0.0f, 2 * kPi);
  std::vector<Vector2> path;
  std::size_t segment = 1;
  float segmentStart = 0;  // arc length at outline[segment - 1]
  for (float travelled = 0;;) {
    while (segment < outline.size() &&
           travelled > segmentStart + engine::Math::Distance(outline[segment - 1], outline[segment])) {
      segmentStart += engine::Math::Distance(outline[segment - 1], outline[segment]);
      ++segment;
    }
    if (segment >= outline.size()) break;
    const Vector2 from = outline[segment - 1], to = outline[segment];
    const float len = std::max(engine::Math::Distance(from, to), 1e-3f);
    const Vector2 dir = (to - from) / len;
    const Vector2 across(-dir.y, dir.x);
    const float sway = style.wobble * (std::sin(2 * kPi * travelled / wave1 + phase1) +
                                       0.4f * std::sin(2 * kPi * travelled / wave2 + phase2));
    const float ends = std::min(1.0f, std::min(travelled, total - travelled) / 40.0f);  // steady at both ends
    path.push_back(from + dir * (travelled - segmentStart) + across * sway * ends +
                   Vector2(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)));
    const float warmUp = std::min(1.0f, 0.5f + 0.125f * static_cast<float>(path.size()));
    travelled += style.pace * warmUp * (1 + 0.2f * std::sin(travelled / 150 + pacePhase));
  }
  path.push_back(outline.back());
  return path;
}

}  // namespace app
