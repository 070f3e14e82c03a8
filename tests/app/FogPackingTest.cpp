// The fog the shaders draw, from the one vector the renderer sends them: each mode must give
// the amounts the render model's FogSettings::Amount gives, so tools and tests that read the
// model agree with the picture.
#include <gtest/gtest.h>

#include "desktop/FogPacking.h"

namespace {

using app::desktop::PackedFogAmount;
using app::desktop::PackFog;
using engine::FogMode;
using engine::FogSettings;

FogSettings Fog(FogMode mode, float density, float start, float end) {
  FogSettings f;
  f.enabled = true;
  f.mode = mode;
  f.density = density;
  f.startDistance = start;
  f.endDistance = end;
  return f;
}

TEST(FogPacking, EveryModeDrawsTheAmountTheRenderModelStates) {
  const struct {
    const char* what;
    FogSettings fog;
  } cases[] = {
      {"linear, the game's own", Fog(FogMode::Linear, 0.01f, 18, 70)},
      {"linear from the camera", Fog(FogMode::Linear, 0.01f, 0, 45)},
      {"linear ending where it starts: a wall at the end", Fog(FogMode::Linear, 0.01f, 30, 30)},
      {"linear ending before it starts", Fog(FogMode::Linear, 0.01f, 40, 20)},
      {"exponential", Fog(FogMode::Exponential, 0.05f, 0, 0)},
      {"exponential squared", Fog(FogMode::ExponentialSquared, 0.03f, 0, 0)},
      {"dense exponential squared", Fog(FogMode::ExponentialSquared, 0.5f, 0, 0)},
  };
  const float distances[] = {0.0f, 0.5f, 10, 18, 19.9f, 20, 29.99f, 30, 30.01f, 44, 70, 71, 250};
  for (const auto& c : cases)
    for (float d : distances) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(d));
      EXPECT_NEAR(PackedFogAmount(PackFog(&c.fog), d), c.fog.Amount(d), 1e-4f);
    }
}

TEST(FogPacking, NoFogOrDisabledFogLeavesEveryDistanceClear) {
  FogSettings off = Fog(FogMode::Linear, 0.01f, 0, 10);
  off.enabled = false;
  for (float d : {0.0f, 10.0f, 1000.0f}) {
    EXPECT_EQ(PackedFogAmount(PackFog(nullptr), d), 0.0f);
    EXPECT_EQ(PackedFogAmount(PackFog(&off), d), 0.0f);
  }
}

}  // namespace
