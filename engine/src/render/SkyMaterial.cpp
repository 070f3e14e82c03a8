// The sky gradient evaluated at an elevation: colours spread evenly from straight up to
// straight down, blended linearly between neighbours.
#include "engine/render/SkyMaterial.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color SkyMaterial::Sample(float up) const {
  if (colors.empty()) return Color(0.0f, 0.0f, 0.0f, 1.0f);
  if (colors.size() == 1) return colors.front();
  const float t = (1.0f - std::clamp(up, -1.0f, 1.0f)) * 0.5f * static_cast<float>(colors.size() - 1);
  const std::size_t i = std::min(static_cast<std::size_t>(t), colors.size() - 2);
  return glm::mix(colors[i], colors[i + 1], t - static_cast<float>(i));
}

}  // namespace engine
