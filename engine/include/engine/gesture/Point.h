// Point: one sample of a drawn path as the recogniser sees it.
// Plain data; points sharing a StrokeID belong to one pen-down path.
#pragma once

namespace engine::gesture {

struct Point {
  float X = 0.0f;
  float Y = 0.0f;
  int StrokeID = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace engine::gesture
