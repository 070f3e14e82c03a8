// Rotation and vector helpers; see Math.h for the conventions.
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::Math {

// Rotations are built from and split into degrees, and vectors and rotations are blended, compared
// and smoothed. Euler and EulerAngles share one order, Y * X * Z, and must change together.
// Interpolation factors are clamped to 0..1, and degenerate input such as a zero-length vector
// mostly has a fallback result instead of a division by zero.
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion Euler(float x, float y, float z) { return AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward); }

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle such as -1e-6 rounds to exactly 360 after the addition above, and this
  // brings it back to 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vector3 EulerAngles(const Quaternion& q) {
  // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float r12 = m[2][1];
  float sx = std::clamp(-r12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Near x = 90 or -90 degrees both atan2 arguments of y and z shrink towards zero, so the usual
  // formulas give noise.
  if (std::fabs(sx) < 0.9999995f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold the roll into the heading
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  float len = glm::length(forward);
  if (len < 1e-9f) return Identity;
  Vector3 z = forward / len;
  Vector3 x = glm::cross(up, z);
  float xl = glm::length(x);
  if (xl < 1e-6f) {  // forward along up: any right will do, keep it stable
    Vector3 alt = std::fabs(z.z) < 0.9f ? Forward : Right;
    x = glm::cross(alt, z);
    xl = glm::length(x);
    // The cross product changes sign with z, so the flip gives straight up and straight down the
    // same right vector.
    if (z.y < 0) x = -x;
  }
  x /= xl;
  Vector3 y = glm::cross(z, x);
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  // b and -b are the same rotation; taking the one on a's side blends along the shorter way.
  Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
  Quaternion r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
  return glm::normalize(r);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, glm::dot(a, b) < 0 ? -b : b, Clamp01(t)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // acos is unsteady near 1, so angles below about 0.16 degrees count as 0.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

Vector3 Normalized(const Vector3& v) {
  float l = glm::length(v);
  return l > 1e-5f ? v / l : Vector3(0);
}
Vector2 Normalized(const Vector2& v) {
  float l = glm::length(v);
  return l > 1e-5f ? v / l : Vector2(0);
}
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Distance(const Vector2& a, const Vector2& b) { return glm::length(a - b); }

Vector3 SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x without calling exp: for smoothTime 0.5 and deltaTime 0.25, x is 1 and the
  // result 0.3683, against a true 0.3679.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - targetIn;
  Vector3 originalTo = targetIn;
  float maxChange = maxSpeed * smoothTime;
  float len = glm::length(change);
  // Limits the distance that feeds the spring: maxSpeed 10 with smoothTime 0.5 lets at most 5
  // units count, and the working target below moves closer to match.
  if (len > maxChange && len > 0) change = change / len * maxChange;
  Vector3 target = current - change;
  Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  Vector3 output = target + (change + temp) * exp;
  // Positive when the step went past the real target; the result then lands on it and the velocity
  // becomes zero.
  if (glm::dot(originalTo - current, output - originalTo) > 0) {
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : Vector3(0);
  }
  return output;
}

float SmoothDamp(float current, float targetIn, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  Vector3 v(velocity, 0, 0);
  float r = SmoothDamp(Vector3(current, 0, 0), Vector3(targetIn, 0, 0), v, smoothTime, maxSpeed, deltaTime).x;
  velocity = v.x;
  return r;
}

bool Approximately(const Vector3& a, const Vector3& b) {
  Vector3 d = a - b;
  // Compares the squared length, so points closer than 1e-5 are equal.
  return glm::dot(d, d) < 1e-10f;
}
bool Approximately(float a, float b) {
  // The tolerance grows with the values: around 1000 it is 0.001, and near zero the tiny constant
  // takes over.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}

}  // namespace engine::Math
