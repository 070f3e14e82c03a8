// The draw surface through the real touch path: press and release routed by the UI to
// MenuGame, per-frame sampling, the dot trail and what reaches the observer.
#include <gtest/gtest.h>

#include "DrawingFixture.h"

namespace drawtest {
namespace {

using engine::Vector2;
using V = std::vector<Vector2>;

std::vector<Vector2> Minus(const std::vector<Vector2>& points, Vector2 origin) {
  std::vector<Vector2> out;
  for (const auto& p : points) out.push_back(p - origin);
  return out;
}

TEST_F(DrawingTest, AStrokeBecomesADotTrailThatReachesTheObserverInTheDrawAreasFrame) {
  Load();
  // From (0, 0), where the very first stroke counts from, the press itself is a sample.
  Touch({300, 100});
  EXPECT_TRUE(menu->IsTouchDown);
  EXPECT_EQ(observer->starts, 1);
  Touch({330, 100});  // 30 px: three dots
  Touch({330, 140});  // 40 px: four dots
  Touch({330, 150});  // 10 px: not a sample
  EXPECT_EQ(menu->DrawPoints, (V{{300, 100}, {330, 100}, {330, 140}}));
  const V dots{{300, 100}, {310, 100}, {320, 100}, {330, 100}, {330, 110}, {330, 120}, {330, 130}};
  EXPECT_EQ(Dots(), dots);
  EXPECT_EQ(DotObjects(), dots.size());
  ASSERT_EQ(observer->directions.size(), 3u);
  EXPECT_NEAR(observer->directions[0].x, 300 / std::sqrt(100000.0f), 1e-6f);
  EXPECT_EQ(observer->directions[1], Vector2(1, 0));
  EXPECT_EQ(observer->directions[2], Vector2(0, 1));

  Lift({330, 150});
  EXPECT_FALSE(menu->IsTouchDown);
  ASSERT_EQ(observer->strokes.size(), 1u);
  EXPECT_EQ(observer->strokes[0], Minus(dots, kDrawPivot));  // the trail, not the samples
  EXPECT_TRUE(menu->DrawPoints.empty());
  EXPECT_TRUE(menu->DrawedDots.empty());
  EXPECT_EQ(DotObjects(), 0u);
  EXPECT_EQ(menu->LastCreatedPos, Vector2(330, 140));
}

TEST_F(DrawingTest, ASampleMustClearTheLastOneByMoreThanTwentyPixels) {
  Load();
  struct Case {
    Vector2 offset;
    bool accepted;
  };
  const Case cases[] = {{{20, 0}, false},  {{20.01f, 0}, true},  {{0, -20}, false},
                        {{12, 16}, false}, {{12, 16.01f}, true}, {{-19.99f, 0}, false}};
  const Vector2 base(500, 300);
  for (const Case& c : cases) {
    menu->LastCreatedPos = base;
    Touch(base + c.offset);
    EXPECT_EQ(menu->DrawPoints.size(), c.accepted ? 1u : 0u) << c.offset.x << ", " << c.offset.y;
    EXPECT_EQ(menu->LastCreatedPos, c.accepted ? base + c.offset : base);
    Lift(base + c.offset);
  }
}

TEST_F(DrawingTest, EachSegmentGetsADotEveryTenPixelsFromItsStartButNoneOnItsEnd) {
  Load();
  struct Case {
    float length;
    std::vector<float> dotsAt;
  };
  const Case cases[] = {{25, {0, 10}}, {30, {0, 10, 20}}, {20.01f, {0, 10}}, {49.9f, {0, 10, 20, 30}}};
  float y = 100;
  for (const Case& c : cases) {
    const Vector2 a(200, y += 100);
    Touch(a);
    Touch(a + Vector2(c.length, 0));
    V expected;
    for (float at : c.dotsAt) expected.push_back(a + Vector2(at, 0));
    EXPECT_EQ(Dots(), expected) << c.length;
    Lift(a + Vector2(c.length, 0));
    ASSERT_FALSE(observer->strokes.empty());
    EXPECT_EQ(observer->strokes.back(), Minus(expected, kDrawPivot)) << c.length;
  }
  EXPECT_EQ(observer->strokes.size(), std::size(cases));
}

TEST_F(DrawingTest, ATapStartsDrawingButEndsNothing) {
  Load();
  Touch({300, 100});
  Lift({300, 100});
  EXPECT_EQ(observer->starts, 1);
  EXPECT_TRUE(observer->strokes.empty());
  EXPECT_TRUE(menu->DrawPoints.empty());  // the one sample is forgotten
  EXPECT_EQ(DotObjects(), 0u);
  EXPECT_FALSE(menu->IsTouchDown);

  // Nor does a press outside GAME sample anything, though it starts drawing.
  game::GameStateManager::GAME_STATE = game::GameState::MENU;
  Touch({600, 300});
  Touch({700, 300});
  EXPECT_EQ(observer->starts, 2);
  EXPECT_TRUE(menu->DrawPoints.empty());
  Lift({700, 300});
  EXPECT_TRUE(observer->strokes.empty());
}

TEST_F(DrawingTest, AReleaseWhileFinishingLeavesTheTrailAndTheTouchUntilCleared) {
  Load();
  Touch({300, 100});
  Touch({330, 100});
  game::GameStateManager::GAME_STATE = game::GameState::FINISHING;
  Lift({330, 100});
  EXPECT_TRUE(menu->IsTouchDown);
  EXPECT_EQ(DotObjects(), 3u);
  EXPECT_TRUE(observer->strokes.empty());

  menu->ClearDraw();
  Frame();
  EXPECT_EQ(DotObjects(), 0u);
  EXPECT_TRUE(menu->DrawPoints.empty());
}

TEST_F(DrawingTest, WithoutAnObserverNothingIsRecordedButTheLastPositionFollowsTheFinger) {
  Load();
  menu->SetObserver(nullptr);
  Haptics().IsHapticEnabled = true;
  Touch({300, 100});
  Touch({330, 100});
  Touch({335, 100});
  EXPECT_TRUE(menu->DrawPoints.empty());
  EXPECT_EQ(DotObjects(), 0u);
  EXPECT_EQ(menu->LastCreatedPos, Vector2(330, 100));
  Lift({335, 100});
  EXPECT_EQ(observer->starts, 0);
  EXPECT_EQ(Device().haptics, 0u);

  // An observer that arrives later starts from where the finger was.
  menu->SetObserver(observer);
  Touch({340, 100});
  EXPECT_TRUE(menu->DrawPoints.empty());
  Touch({360, 100});
  ASSERT_EQ(observer->directions.size(), 1u);
  EXPECT_EQ(observer->directions[0], Vector2(1, 0));
}

TEST_F(DrawingTest, EveryAcceptedSampleAsksForOnePulse) {
  Load();
  Haptics().IsHapticEnabled = true;
  // Five frames between samples, so each pulse train is over before the next request.
  const V path{{300, 100}, {330, 100}, {360, 100}, {365, 100}, {390, 100}};
  for (const auto& p : path)
    for (int f = 0; f < 5; ++f) Touch(p);
  EXPECT_EQ(menu->DrawPoints.size(), 4u);
  EXPECT_EQ(Device().haptics, 4u);
  Lift(path.back());
}

TEST_F(DrawingTest, ANewStrokeNearTheLastOnesEndWaitsUntilTheFingerLeavesThatSpot) {
  Load();
  const Vector2 end(400, 100);
  Stroke({{340, 100}, {370, 100}, end});
  ASSERT_EQ(observer->strokes.size(), 1u);

  observer->directions.clear();
  Touch(end + Vector2(10, 0));
  Touch(end + Vector2(15, 5));
  EXPECT_TRUE(menu->DrawPoints.empty());
  Touch(end + Vector2(0, 25));
  EXPECT_EQ(menu->DrawPoints, (V{end + Vector2(0, 25)}));
  ASSERT_EQ(observer->directions.size(), 1u);
  EXPECT_EQ(observer->directions[0], Vector2(0, 1));  // from the old stroke's end
  Lift(end + Vector2(0, 25));
}

}  // namespace
}  // namespace drawtest
