// CloudGrid: a coarse distance map of a normalised 32-point cloud, built with its template.
// Lets the classifier bound nearest-neighbour distances between two clouds in O(1) per point.
#pragma once

#include <array>
#include <cstdint>

#include "engine/gesture/Point.h"

namespace engine::gesture {

struct CloudGrid {
  static constexpr int PointCount = 32;
  static constexpr int Side = 16;  // cells per side over [-1, 1]^2, where normalised clouds lie

  /// Per cell: distance from the cell centre to the nearest point of the cloud, rounded down.
  std::array<float, Side * Side> Clearance{};
  /// Per point of the cloud: its cell (clamped to the grid), and its distance to that cell's centre
  /// rounded up, plus a margin far above the float error of the terms on clouds this size.
  std::array<std::uint8_t, PointCount> Cell{};
  std::array<float, PointCount> Reach{};

  static CloudGrid Build(const std::array<Point, PointCount>& points);

  // By the triangle inequality, point i of `from` is at least Clearance[from.Cell[i]] - from.Reach[i]
  // away from every point of this cloud: a lower bound of its nearest-neighbour distance that stays
  // below the distance computed in float.
};

}  // namespace engine::gesture
