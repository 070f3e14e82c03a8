// Fog amounts by mode, as the front end's shaders compute them, kept here so tools and tests
// agree with what is drawn.
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

float FogSettings::Amount(float distance) const {
  if (!enabled) return 0.0f;
  const float d = std::max(0.0f, distance);
  switch (mode) {
    case FogMode::Linear:
      if (endDistance <= startDistance) return d >= endDistance ? 1.0f : 0.0f;
      return std::clamp((d - startDistance) / (endDistance - startDistance), 0.0f, 1.0f);
    case FogMode::Exponential:
      return 1.0f - std::exp(-density * d);
    case FogMode::ExponentialSquared: {
      const float k = density * d;
      return 1.0f - std::exp(-k * k);
    }
  }
  return 0.0f;
}

}  // namespace engine
