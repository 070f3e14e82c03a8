// Template: normalisation of raw points into the 32-point cloud (scale, centre, resample, in that order).
// Works on the caller's points in place of a copy, so building a candidate never touches the heap.
#include "engine/gesture/Template.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::gesture {
namespace {

constexpr int N = Template::PointCount;

float Distance(const Point& a, const Point& b) {
  const float dx = a.X - b.X;
  const float dy = a.Y - b.Y;
  return std::sqrt(dx * dx + dy * dy);
}

// The affine part of normalisation, applied on the fly: (p - boxMin) / scale - centroid.
// Pre is 1, or 1/2 for a box wider than the float range, whose side would overflow to infinity
// (every value then halved first; halving is exact, so no other box reads differently).
struct Normaliser {
  std::span<const Point> Raw;
  float Pre = 1.0f, MinX = 0.0f, MinY = 0.0f, Scale = 1.0f, CX = 0.0f, CY = 0.0f;

  Point Scaled(std::size_t i) const {
    return {(Raw[i].X * Pre - MinX) / Scale, (Raw[i].Y * Pre - MinY) / Scale, Raw[i].StrokeID};
  }
  Point operator[](std::size_t i) const {
    const Point s = Scaled(i);
    return {s.X - CX, s.Y - CY, s.StrokeID};
  }
};

}  // namespace

Template::Template(std::span<const Point> points, std::string name) : mName(std::move(name)) {
  if (points.empty()) {
    mDegenerate = true;  // 32 points at the origin
    mGrid = CloudGrid::Build(mPoints);
    return;
  }

  Normaliser norm{points};
  float maxX = points[0].X, maxY = points[0].Y;
  norm.MinX = points[0].X;
  norm.MinY = points[0].Y;
  for (const Point& p : points) {
    norm.MinX = std::min(norm.MinX, p.X);
    norm.MinY = std::min(norm.MinY, p.Y);
    maxX = std::max(maxX, p.X);
    maxY = std::max(maxY, p.Y);
  }
  float scale = std::max(maxX - norm.MinX, maxY - norm.MinY);
  if (std::isinf(scale)) {
    norm.Pre = 0.5f;
    norm.MinX *= 0.5f, norm.MinY *= 0.5f, maxX *= 0.5f, maxY *= 0.5f;
    scale = std::max(maxX - norm.MinX, maxY - norm.MinY);
  }
  // A box of no size has no shape: every point lands on the box corner, then on the origin.
  mDegenerate = !(scale > 0.0f);
  norm.Scale = mDegenerate ? 1.0f : scale;

  float sumX = 0.0f, sumY = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point s = norm.Scaled(i);
    sumX += s.X;
    sumY += s.Y;
  }
  norm.CX = sumX / static_cast<float>(points.size());
  norm.CY = sumY / static_cast<float>(points.size());

  float pathLength = 0.0f;
  Point previous = norm[0];
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Point current = norm[i];
    if (current.StrokeID == previous.StrokeID) pathLength += Distance(previous, current);
    previous = current;
  }
  const float interval = pathLength / static_cast<float>(N - 1);

  int count = 0;
  mPoints[count++] = previous = norm[0];
  float walked = 0.0f;  // distance since the last emitted point, always below `interval` between steps
  for (std::size_t i = 1; i < points.size() && count < N; ++i) {
    const Point to = norm[i];
    Point from = previous;
    previous = to;
    if (to.StrokeID != from.StrokeID) continue;  // a pen lift: no length, no interpolation
    float d = Distance(from, to);
    if (walked + d < interval) {
      walked += d;
      continue;
    }
    while (walked + d >= interval && count < N) {
      // d is 0 here only on a path of zero length, where the fraction is undefined.
      const float t = d > 0.0f ? std::clamp((interval - walked) / d, 0.0f, 1.0f) : 0.5f;
      const Point q{(1.0f - t) * from.X + t * to.X, (1.0f - t) * from.Y + t * to.Y, to.StrokeID};
      mPoints[count++] = q;
      d = walked + d - interval;
      walked = 0.0f;
      from = q;
    }
    walked = d;
  }
  // Float rounding can leave the walk a hair short of the last point (pen lifts can leave more).
  const Point last = norm[points.size() - 1];
  while (count < N) mPoints[count++] = last;
  mGrid = CloudGrid::Build(mPoints);
}

}  // namespace engine::gesture
