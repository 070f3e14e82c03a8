// A gesture template as the scene stores it: plain 2D points and a name, no stroke ids.
// Kept in GestureManager's exTrainingSet; becomes a recognizer template at start-up.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/gesture/Point.h"

namespace game {

struct ExGesture {
  std::vector<engine::Vector2> VPoints;
  std::string Name;

  ExGesture() = default;
  // Copies each point's x and y in order; stroke ids are dropped.
  ExGesture(std::span<const engine::gesture::Point> points, std::string name);

  // A new list, one point per VPoints entry, all in stroke 0: one connected path.
  std::vector<engine::gesture::Point> GetPoints() const;

  void Fields(engine::FieldVisitor& v) {
    v("VPoints", VPoints);
    v("Name", Name);
  }
};

}  // namespace game
