// Development tool: shows the player's jump curve as short red rays from this object's spot
// toward one unit ahead. Leans on MathUtility::GetBezier and the scene's debug lines.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BezierTest : public engine::Component {
 public:
  // 100 rays of length 1 pointing up along the curve, visible for 5 s.
  void Start() override;
};

}  // namespace game
