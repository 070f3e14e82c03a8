// Camera: the view the front end draws from, at its object's world pose looking along +z.
// The main camera is the active, enabled Camera on an object tagged "MainCamera".
#pragma once

#include <span>
#include <string_view>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

enum class CameraClearFlags {
  Skybox,      // the scene's sky material behind everything
  SolidColor,  // `backgroundColor`
};

template <>
struct EnumNames<CameraClearFlags> {
  static constexpr std::string_view values[] = {"Skybox", "SolidColor"};
  static constexpr std::span<const std::string_view> names{values};
};

/// Fields: `fieldOfView` (vertical, degrees), `nearClipPlane`, `farClipPlane` (world units),
/// `clearFlags`, `backgroundColor`. The aspect ratio is the screen's (width over height).
class Camera final : public Component {
 public:
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The first active, enabled camera tagged "MainCamera", in the order cameras were enabled;
  /// null when there is none (between a reset and the next camera, say).
  static Camera* Main(Scene& scene);

  float GetFieldOfView() const { return mFieldOfView; }
  float GetNearClipPlane() const { return mNear; }
  float GetFarClipPlane() const { return mFar; }
  CameraClearFlags GetClearFlags() const { return mClearFlags; }
  Color GetBackgroundColor() const { return mBackground; }

  /// Screen width over height, from the runtime's screen.
  float GetAspect() const;
  /// The world point `screen.z` units in front of the camera under the screen point
  /// (`screen.x`, `screen.y`) in pixels, origin bottom left, y up.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  /// Pixels (origin bottom left) and, in z, the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;

  /// World to view: the camera's pose without scale, inverted; view space looks along +z.
  glm::mat4 WorldToCameraMatrix() const;
  /// View space (+z forward) to OpenGL clip space (which looks along -z), at the screen's aspect.
  glm::mat4 ProjectionMatrix() const;

 private:
  float mFieldOfView = 60.0f;
  float mNear = 0.3f;
  float mFar = 1000.0f;
  CameraClearFlags mClearFlags = CameraClearFlags::Skybox;
  Color mBackground{0.19f, 0.3f, 0.47f, 1.0f};
};

}  // namespace engine
