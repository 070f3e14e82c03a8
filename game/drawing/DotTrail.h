// How a finger becomes a dot trail: which samples count, and where the dots between them go.
// The in-game draw surface and the practice screen both draw with it, so a stroke practised is
// the stroke cast. Plain geometry in screen pixels.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace game::DotTrail {

// Screen pixels, whatever the screen's size or density: a sample must clear the last one by
// more than MinSampleDistance, and the trail puts a dot every DotSpacing along each segment.
inline constexpr float MinSampleDistance = 20.0f;
inline constexpr float DotSpacing = 10.0f;

inline bool IsNewSample(engine::Vector2 last, engine::Vector2 p) {
  return engine::Math::Distance(last, p) > MinSampleDistance;
}

// Dots every DotSpacing from `source` toward `dest` (dest itself gets none).
inline std::vector<engine::Vector2> DotsBetween(engine::Vector2 source, engine::Vector2 dest) {
  const float d = engine::Math::Distance(source, dest);
  const int n = static_cast<int>(d / DotSpacing);
  std::vector<engine::Vector2> out;
  if (n <= 0) return out;
  const engine::Vector2 u = (dest - source) / d;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(source + u * (DotSpacing * static_cast<float>(i)));
  return out;
}

}  // namespace game::DotTrail
