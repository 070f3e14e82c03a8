// Linear fog whose end is not past its start is a step at the end: a ramp a millimetre long
// stands in for it, reaching full fog exactly at the end distance (steeper would lose the step
// to float rounding at the distances fog is set to).
#include "desktop/FogPacking.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app::desktop {

namespace {

constexpr float kStepSlope = 1000.0f;  // per unit of distance

}  // namespace

glm::vec4 PackFog(const engine::FogSettings* fog) {
  if (!fog || !fog->enabled) return glm::vec4(0.0f);
  const float log2e = std::numbers::log2e_v<float>;
  switch (fog->mode) {
    case engine::FogMode::Linear: {
      const float span = fog->endDistance - fog->startDistance;
      if (span <= 0.0f) return {kStepSlope, 1.0f - fog->endDistance * kStepSlope, 0.0f, 0.0f};
      return {1.0f / span, -fog->startDistance / span, 0.0f, 0.0f};
    }
    case engine::FogMode::Exponential:
      return {0.0f, 0.0f, fog->density * log2e, 0.0f};
    case engine::FogMode::ExponentialSquared:
      return {0.0f, 0.0f, fog->density * std::sqrt(log2e), 1.0f};
  }
  return glm::vec4(0.0f);
}

float PackedFogAmount(const glm::vec4& p, float distance) {
  const float k = p.z * distance;
  return std::clamp(distance * p.x + p.y, 0.0f, 1.0f) + 1.0f - std::exp2(-k * glm::mix(1.0f, k, p.w));
}

}  // namespace app::desktop
