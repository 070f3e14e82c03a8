// Camera: field table, the main-camera lookup, and screen/world conversions in our axes
// (x right, y up, z forward; screen origin bottom left), using the runtime's screen size.
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Registers the camera with the render system while enabled and converts between screen, world and
// clip space. The two point conversions undo each other: both treat the field of view as the full
// vertical angle in degrees and carry the depth along the camera's forward axis in z. Position and
// rotation come from the transform at each call, so nothing is cached.
void Camera::Fields(FieldVisitor& v) {
  v("fieldOfView", mFieldOfView);
  v("nearClipPlane", mNear);
  v("farClipPlane", mFar);
  v("clearFlags", mClearFlags);
  v("backgroundColor", mBackground);
}

void Camera::OnEnable() { GetScene().GetSystem<RenderSystem>().Add(*this); }

void Camera::OnDisable() {
  if (auto* system = GetScene().FindSystem<RenderSystem>()) system->Remove(*this);
}

// Returns the first tagged camera in the render system's own order, or null when there is none.
Camera* Camera::Main(Scene& scene) {
  const RenderSystem* system = scene.FindSystem<RenderSystem>();
  if (!system) return nullptr;
  for (Camera* c : system->Cameras())
    if (c->GetGameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

float Camera::GetAspect() const {
  const Screen& screen = *GetRuntime().GetServices().screen;
  // A screen without height counts as square, which avoids a division by zero.
  return screen.Height() > 0 ? static_cast<float>(screen.Width()) / static_cast<float>(screen.Height()) : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Screen& s = *GetRuntime().GetServices().screen;
  const float w = static_cast<float>(std::max(1, s.Width()));
  const float h = static_cast<float>(std::max(1, s.Height()));
  const float halfHeight = std::tan(mFieldOfView * 0.5f * Math::Deg2Rad) * screen.z;
  // Pixels become -1 to 1 across the view, then scale with depth. On 800 by 600 with a 90 degree
  // view, (800, 300, 10) has a half height of 10 and lands at local (13.3, 0, 10).
  const Vector3 local{(2.0f * screen.x / w - 1.0f) * halfHeight * (w / h), (2.0f * screen.y / h - 1.0f) * halfHeight,
                      screen.z};
  const Transform& t = GetTransform();
  return t.GetPosition() + t.GetRotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Screen& s = *GetRuntime().GetServices().screen;
  const float w = static_cast<float>(std::max(1, s.Width()));
  const float h = static_cast<float>(std::max(1, s.Height()));
  const Transform& t = GetTransform();
  const Vector3 local = glm::inverse(t.GetRotation()) * (world - t.GetPosition());
  if (std::fabs(local.z) < 1e-6f) return {w * 0.5f, h * 0.5f, local.z};  // in the camera's own plane
  const float halfHeight = std::tan(mFieldOfView * 0.5f * Math::Deg2Rad) * local.z;
  return {(local.x / (halfHeight * (w / h)) + 1.0f) * 0.5f * w, (local.y / halfHeight + 1.0f) * 0.5f * h, local.z};
}

glm::mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  // Built from position and rotation alone, so the object's scale does not distort the view.
  return glm::inverse(glm::translate(glm::mat4(1.0f), t.GetPosition()) * glm::mat4_cast(t.GetRotation()));
}

glm::mat4 Camera::ProjectionMatrix() const {
  // GL looks along -z: flip z so our forward lands in front of the near plane.
  return glm::perspective(mFieldOfView * Math::Deg2Rad, GetAspect(), mNear, mFar) *
         glm::scale(glm::mat4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
}

}  // namespace engine
