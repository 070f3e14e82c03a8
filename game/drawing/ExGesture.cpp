// Scene-stored gesture templates to and from recognizer points.
// Leans on engine/gesture's Point only.
#include "game/drawing/ExGesture.h"

namespace game {

ExGesture::ExGesture(std::span<const engine::gesture::Point> points, std::string name) : Name(std::move(name)) {
  VPoints.reserve(points.size());
  for (const auto& p : points) VPoints.emplace_back(p.X, p.Y);
}

std::vector<engine::gesture::Point> ExGesture::GetPoints() const {
  std::vector<engine::gesture::Point> out;
  out.reserve(VPoints.size());
  for (const auto& v : VPoints) out.push_back({v.x, v.y, 0});
  return out;
}

}  // namespace game
