// Rotation conventions, smooth damp, and the random ranges.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "support/Near.h"

using namespace engine;

namespace {

using sigiltest::ExpectNear;

TEST(MathTest, EulerTurnsZThenXThenYAndReadsBackInZeroTo360) {
  // Yaw 90 turns forward to the right; pitch 90 turns forward down (x right, y up, z forward).
  ExpectNear(Math::Euler(0, 90, 0) * Math::Forward, Math::Right);
  // Positive pitch tips forward down, which is why the expected vector is negated.
  ExpectNear(Math::Euler(90, 0, 0) * Math::Forward, -Math::Up);
  ExpectNear(Math::Euler(0, 0, 90) * Math::Right, Math::Up);
  // Order: roll first, then pitch, then yaw.
  Quaternion zxy =
      Math::AngleAxis(30, Math::Up) * Math::AngleAxis(20, Math::Right) * Math::AngleAxis(10, Math::Forward);
  // A quaternion product applies its rightmost factor first, so zxy rolls by 10, pitches by 20 and
  // then yaws by 30. Euler takes the same angles in x, y, z order.
  EXPECT_LT(Math::Angle(Math::Euler(20, 30, 10), zxy), 1e-3f);

  struct Case {
    Vector3 in, out;
  };
  // At a pitch of -90 yaw and roll turn about the same axis, so many angle triples describe the
  // rotation; the first case fixes the answer with both at 0.
  for (Case c : {Case{{-90, 0, 0}, {270, 0, 0}}, Case{{0, -30, 0}, {0, 330, 0}}, Case{{10, 20, 30}, {10, 20, 30}},
                 Case{{0, 360, 0}, {0, 0, 0}}, Case{{-10, -20, -30}, {350, 340, 330}}}) {
    Vector3 e = Math::EulerAngles(Math::Euler(c.in));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      // Measures the distance around the circle. If 359.995 comes back where 0 is expected, d is
      // 359.995 and 360 - d is 0.005, which passes.
      float d = std::fmod(std::fabs(e[i] - c.out[i]), 360.0f);
      EXPECT_LT(std::min(d, 360 - d), 1e-2f) << "axis " << i;
    }
  }
}

TEST(MathTest, LookRotationFacesTheDirectionWithUpKept) {
  Quaternion q = Math::LookRotation({1, 0, 1});
  ExpectNear(q * Math::Forward, glm::normalize(Vector3(1, 0, 1)));
  ExpectNear(q * Math::Up, Math::Up);
  // A zero vector has no direction to face, and the result is the identity rather than NaN.
  EXPECT_LT(Math::Angle(Math::LookRotation({0, 0, 0}), Math::Identity), 1e-4f);
  ExpectNear(Math::LookRotation({0, 1, 0}) * Math::Forward, Math::Up);  // degenerate up: still faces it
}

TEST(MathTest, NormalisedLerpClampsItsFraction) {
  Quaternion a = Math::Identity, b = Math::Euler(0, 90, 0);
  EXPECT_LT(Math::Angle(Math::Lerp(a, b, 2.0f), b), 1e-3f);
  EXPECT_LT(Math::Angle(Math::Lerp(a, b, -1.0f), a), 1e-3f);
  EXPECT_NEAR(Math::Angle(Math::Lerp(a, b, 0.5f), a), 45.0f, 0.5f);
}

TEST(MathTest, SmoothDampReachesTheTargetWithoutOvershootAndRespectsMaxSpeed) {
  Vector3 p(0), v(0), target(10, 0, 0);
  float maxStep = 0;
  for (int i = 0; i < 240; ++i) {
    // v is updated by the call and has to be passed back in on the next one, since it carries the
    // velocity from step to step. The 240 steps cover 4 s, forty times the 0.1 s smoothing time.
    Vector3 next = Math::SmoothDamp(p, target, v, 0.1f, 250.0f, 1 / 60.0f);
    EXPECT_LE(next.x, 10.0f + 1e-4f);
    maxStep = std::max(maxStep, next.x - p.x);
    p = next;
  }
  EXPECT_NEAR(p.x, 10.0f, 1e-3f);
  Vector3 q(0), w(0);
  q = Math::SmoothDamp(q, Vector3(1000, 0, 0), w, 1.0f, 6.0f, 1 / 60.0f);
  // w starts at zero and is filled in by the call. With 1000 units to cover in about 1 s, only the
  // limit of 6 keeps it this low.
  EXPECT_LE(glm::length(w), 6.0f + 1e-3f);
}

TEST(MathTest, ApproximateEqualityUsesTheUsualTolerance) {
  EXPECT_TRUE(Math::Approximately(Vector3(0), Vector3(0, 0, 5e-6f)));
  EXPECT_FALSE(Math::Approximately(Vector3(0), Vector3(0, 0, 2e-5f)));
}

TEST(RandomTest, FloatRangesIncludeBothEndsIntegerRangesExcludeTheTop) {
  EXPECT_EQ(Random::ToUnit(0), 0.0f);
  // The largest 32-bit value maps to exactly 1, which is what lets a float range reach its upper
  // end.
  EXPECT_EQ(Random::ToUnit(0xFFFFFFFFu), 1.0f);
  Random r(42);
  for (int i = 0; i < 100000; ++i) {
    float f = r.Range(0.95f, 1.05f);
    ASSERT_GE(f, 0.95f);
    ASSERT_LE(f, 1.05f);
    int k = r.Range(0, 3);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 3);
  }
  // An integer range with equal ends has no value below its top, and gives back that bound.
  EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    // Drawn once and kept, so that a, b and c each advance by one draw per round and stay in step.
    float x = a.Range(-180.0f, 180.0f);
    EXPECT_EQ(x, b.Range(-180.0f, 180.0f));
    // Collected over all 100 draws, so a single chance match between the two seeds does not fail
    // the test.
    differs |= x != c.Range(-180.0f, 180.0f);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
