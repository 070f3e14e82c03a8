// RenderSettings: the per-scene look that belongs to no object: the sky material, global fog
// and the ambient colour. Read by the front end every draw, changed by game code at run time.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/SkyMaterial.h"

namespace engine {

enum class FogMode {
  Linear,              // none before startDistance, full at endDistance
  Exponential,         // 1 - e^(-density × distance)
  ExponentialSquared,  // 1 - e^(-(density × distance)²)
};

template <>
struct EnumNames<FogMode> {
  static constexpr std::string_view values[] = {"Linear", "Exponential", "ExponentialSquared"};
  static constexpr std::span<const std::string_view> names{values};
};

/// Fields: `enabled`, `color`, `mode`, `density`, `startDistance`, `endDistance` (world units).
struct FogSettings {
  bool enabled = false;
  Color color{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode mode = FogMode::ExponentialSquared;
  float density = 0.01f;
  float startDistance = 0.0f;
  float endDistance = 300.0f;

  void Fields(FieldVisitor& v) {
    v("enabled", enabled);
    v("color", color);
    v("mode", mode);
    v("density", density);
    v("startDistance", startDistance);
    v("endDistance", endDistance);
  }
  /// How much of the fog colour covers a surface `distance` units from the camera, 0..1;
  /// 0 while the fog is off.
  float Amount(float distance) const;
};

/// Scene files set it in their "render" settings section:
///   "render": { "skybox": { "colors": [[r,g,b,a], …] },
///               "fog": { "enabled": true, "color": […], "mode": "Linear", "startDistance": 20, "endDistance": 90 },
///               "ambientLight": [r,g,b,a] }
/// Sky colours in a file must number 2 to 4. Get it with scene.GetSystem<RenderSettings>().
class RenderSettings final : public SceneSystem {
 public:
  explicit RenderSettings(Scene&) {}
  void OnPhase(FramePhase, float) override {}

  void Fields(FieldVisitor& v) {
    v("skybox", mSkybox);
    v("fog", mFog);
    v("ambientLight", mAmbientLight);
  }

  const SkyMaterial& GetSkybox() const { return mSkybox; }
  void SetSkybox(const SkyMaterial& sky) { mSkybox = sky; }

  /// Global fog on or off, keeping its colour and distances.
  bool GetFog() const { return mFog.enabled; }
  void SetFog(bool enabled) { mFog.enabled = enabled; }
  const FogSettings& GetFogSettings() const { return mFog; }

  /// Light every lit surface gets whatever the lights; multiplies the surface colour.
  Color GetAmbientLight() const { return mAmbientLight; }

 private:
  SkyMaterial mSkybox;
  FogSettings mFog;
  Color mAmbientLight{0.35f, 0.35f, 0.4f, 1.0f};
};

}  // namespace engine
