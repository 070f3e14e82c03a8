// Light: a directional light (the sun, along the object's forward) or a point light, read by
// the front end's shading together with the scene's ambient colour.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
  static constexpr std::string_view values[] = {"Directional", "Point"};
  static constexpr std::span<const std::string_view> names{values};
};

/// Fields: `lightType`, `color`, `intensity` (1 = the colour as given), `range` (world units; point
/// lights fade to nothing there). A directional light shines along its object's forward.
class Light final : public Component {
 public:
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  LightType GetType() const { return mType; }
  void SetType(LightType type) { mType = type; }
  Color GetColor() const { return mColor; }
  void SetColor(const Color& color) { mColor = color; }
  float GetIntensity() const { return mIntensity; }
  void SetIntensity(float intensity) { mIntensity = intensity; }
  float GetRange() const { return mRange; }
  void SetRange(float range) { mRange = range; }
  /// World direction the light travels (directional lights).
  Vector3 GetDirection() const;

 private:
  LightType mType = LightType::Directional;
  Color mColor{1.0f};
  float mIntensity = 1.0f;
  float mRange = 10.0f;
};

}  // namespace engine
