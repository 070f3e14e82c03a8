// Vector and rotation helpers in the conventions the game is written in: x right, y up,
// z forward; Euler angles in degrees applied Z, then X, then Y; read back in [0, 360).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Color = glm::vec4;  // RGBA, 0..1

namespace Math {

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

inline const Vector3 Forward{0, 0, 1};
inline const Vector3 Up{0, 1, 0};
inline const Vector3 Right{1, 0, 0};
inline const Quaternion Identity{1, 0, 0, 0};

float Clamp01(float v);
float Clamp(float v, float lo, float hi);

// Rotation from Euler angles in degrees: z about forward first, then x about right, then y about up.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
// Euler angles in degrees of a rotation, each in [0, 360); Euler(EulerAngles(q)) turns like q.
Vector3 EulerAngles(const Quaternion& q);

Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
// A zero forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);
// Normalised linear blend of rotations, t clamped to [0, 1], along the shorter way.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees

Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Vector3 Normalized(const Vector3& v);  // zero stays zero
float Distance(const Vector3& a, const Vector3& b);
float Distance(const Vector2& a, const Vector2& b);
Vector2 Normalized(const Vector2& v);

// Critically damped spring toward target (the usual game-engine smooth damp): `velocity` is
// carried between calls, `smoothTime` is roughly the time to reach the target, the speed is
// capped at `maxSpeed`. Never overshoots the target.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

// Vector equality with the tolerance game code expects from `==` (1e-5 in length).
bool Approximately(const Vector3& a, const Vector3& b);
bool Approximately(float a, float b);

}  // namespace Math
}  // namespace engine
