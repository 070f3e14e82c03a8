// Template: a named gesture as a normalised cloud of exactly 32 points, the unit the recogniser compares.
// Built once from raw points and never changed; the classifiers read it, the template files produce it.
#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/gesture/CloudGrid.h"
#include "engine/gesture/Point.h"

namespace engine::gesture {

class Template {
 public:
  static constexpr int PointCount = 32;

  /// Normalises `points` in this order: scale by the larger side of their bounding box (aspect kept, box
  /// corner to the origin), move the centroid to the origin, then resample to 32 points equally spaced
  /// along the path. Steps between points of different StrokeID add no length and are never interpolated.
  /// Points whose box has no size (all coincide, or none at all) give 32 points at the origin and
  /// IsDegenerate(); no coordinate is ever NaN. Coordinates must be finite.
  Template(std::span<const Point> points, std::string name);

  const std::string& GetName() const { return mName; }
  const std::array<Point, PointCount>& GetPoints() const { return mPoints; }
  /// True when the raw points had a bounding box of zero size, so there was no shape to scale.
  bool IsDegenerate() const { return mDegenerate; }
  /// Coarse distance map of the points, for the classifier's pruning.
  const CloudGrid& GetGrid() const { return mGrid; }

 private:
  std::string mName;
  std::array<Point, PointCount> mPoints{};
  bool mDegenerate = false;
  CloudGrid mGrid;
};

static_assert(Template::PointCount == CloudGrid::PointCount);

}  // namespace engine::gesture
