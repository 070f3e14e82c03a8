// Pose reading straight from transform locals (one walk up the hierarchy), and conversions
// between the engine's glm types and Bullet's.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "Proxies.h"
#include "engine/core/Transform.h"

namespace engine::physics {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion ToQuat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// World pose of `t`, composed from locals exactly as Transform composes them.
Pose ReadPose(const Transform& t);

// Pose of the point `center` of `child` (a descendant of `body`, or `body` itself) in the
// body's frame: rotation and position relative to the body, position in world units; the
// scale is the child's world scale. Depends only on locals below the body and the body's
// world scale, so it does not drift as the body moves.
Pose RelativePose(const Transform& child, const Transform& body, const Vector3& center, const Vector3& bodyScale);

// True when the parents of `t` differ from `chain`; `chain` is then refreshed.
bool ParentsChanged(const Transform& t, std::vector<const Transform*>& chain);

}  // namespace engine::physics
