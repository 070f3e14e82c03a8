// Template normalisation: scale by the larger side, centre, resample to 32 along same-stroke steps only.
// Checks positions, stroke ids and the no-shape cases, where nothing may become NaN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gesture/Template.h"

using engine::gesture::Point;
using engine::gesture::Template;

namespace {

TEST(Template, TwoPointStrokeBecomesThirtyTwoEvenStepsAlongItsSegment) {
  const std::vector<Point> stroke{{100, 40, 0}, {110, 40, 0}};
  const Template t(stroke, "line");

  EXPECT_EQ(t.GetName(), "line");
  EXPECT_FALSE(t.IsDegenerate());
  // Width 10 scales to 1, the centroid (midpoint) moves to the origin.
  for (int k = 0; k < Template::PointCount; ++k) {
    const Point& p = t.GetPoints()[k];
    EXPECT_NEAR(p.X, -0.5f + static_cast<float>(k) / 31.0f, 1e-5f) << k;
    EXPECT_FLOAT_EQ(p.Y, 0.0f) << k;
    EXPECT_EQ(p.StrokeID, 0) << k;
  }
}

TEST(Template, PenLiftsAddNoLengthAndAreNeverInterpolated) {
  // Two strokes of length 2 in a 2 x 1 box: the gap between them must not count or hold points.
  const std::vector<Point> strokes{{0, 0, 0}, {2, 0, 0}, {0, 1, 1}, {2, 1, 1}};
  const Template t(strokes, "=");

  int onFirst = 0, onSecond = 0;
  for (const Point& p : t.GetPoints()) {
    // Scale 2, centroid (0.5, 0.25): the strokes sit at y = -0.25 and y = +0.25.
    if (std::abs(p.Y + 0.25f) < 1e-5f) {
      ++onFirst;
      EXPECT_EQ(p.StrokeID, 0);
    } else {
      ASSERT_NEAR(p.Y, 0.25f, 1e-5f) << "a point between the strokes";
      ++onSecond;
      EXPECT_EQ(p.StrokeID, 1);
    }
    EXPECT_GE(p.X, -0.5f - 1e-5f);
    EXPECT_LE(p.X, 0.5f + 1e-5f);
  }
  EXPECT_EQ(onFirst, 16);
  EXPECT_EQ(onSecond, 16);
}

TEST(Template, ScaleAndShiftDoNotChangeTheCloud) {
  const std::vector<Point> stroke{{3, 1, 0}, {7, 2, 0}, {9, 8, 0}, {4, 9, 0}, {1, 4, 0}, {5, 5, 0}};
  struct Move {
    float Scale, ShiftX, ShiftY;
  };
  const Move moves[] = {
      {2.0f, 310.0f, -110.0f}, {5e37f, 0.0f, 0.0f},  // finite points whose box is wider than a float can hold
  };
  const Template a(stroke, {});
  for (const Move& m : moves) {
    std::vector<Point> moved;
    for (const Point& p : stroke)
      moved.push_back({(p.X - 5) * m.Scale + m.ShiftX, (p.Y - 5) * m.Scale + m.ShiftY, p.StrokeID});
    const Template b(moved, {});
    for (int k = 0; k < Template::PointCount; ++k) {
      EXPECT_NEAR(a.GetPoints()[k].X, b.GetPoints()[k].X, 1e-5f) << m.Scale << " " << k;
      EXPECT_NEAR(a.GetPoints()[k].Y, b.GetPoints()[k].Y, 1e-5f) << m.Scale << " " << k;
    }
  }
}

TEST(Template, PointsWithNoExtentGiveThirtyTwoPointsAtTheOrigin) {
  const std::vector<std::vector<Point>> cases{
      {}, {{5, 5, 0}}, {{5, 5, 0}, {5, 5, 0}, {5, 5, 0}}, {{-2, 7, 0}, {-2, 7, 1}},  // coincident across a pen lift
  };
  for (const auto& points : cases) {
    const Template t(points, "dot");
    EXPECT_TRUE(t.IsDegenerate()) << points.size() << " points";
    for (const Point& p : t.GetPoints()) {
      EXPECT_EQ(p.X, 0.0f);
      EXPECT_EQ(p.Y, 0.0f);
    }
  }
}

TEST(Template, StrokesOfSinglePointsStillGiveThirtyTwoFinitePoints) {
  // A shape but no path: every step crosses a pen lift, so the walk emits only the first point.
  const std::vector<Point> dots{{0, 0, 0}, {4, 0, 1}, {4, 3, 2}};
  const Template t(dots, {});
  EXPECT_FALSE(t.IsDegenerate());
  for (const Point& p : t.GetPoints()) {
    EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
  }
  EXPECT_EQ(t.GetPoints().front().StrokeID, 0);
  EXPECT_EQ(t.GetPoints().back().StrokeID, 2);  // padded with the last point
}

}  // namespace
