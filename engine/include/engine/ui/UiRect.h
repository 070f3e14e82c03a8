// UiRect: an axis-aligned rectangle in a rect's own plane (x right, y up), as the layout
// computes it and hit testing and the front end read it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct UiRect {
  Vector2 min{0};
  Vector2 size{0};

  Vector2 Max() const { return min + size; }
  Vector2 Center() const { return min + size * 0.5f; }
  // Edges count as inside, so a touch on the border of two rects hits the upper one.
  bool Contains(const Vector2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine
