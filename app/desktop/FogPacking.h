// The scene's fog in the one vector the shaders' fog formula reads, so each pixel evaluates
// every mode the same way instead of branching on it:
//   amount = clamp(d * x + y, 0, 1) + 1 - 2^(-k * mix(1, k, w)),  k = z * d
// x, y make the linear ramp (zero otherwise); z is the exponential density in powers of two
// (zero otherwise), w 1 for the squared kind.
// Implements: the packing, and the same formula on the CPU for checks.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/RenderSettings.h"

namespace app::desktop {

// Null or disabled fog packs to zeros: no fog at any distance.
glm::vec4 PackFog(const engine::FogSettings* fog);
float PackedFogAmount(const glm::vec4& packed, float distance);

}  // namespace app::desktop
