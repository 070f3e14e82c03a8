// The shape each element is cast with, as the ghost finger traces it and the fizzle names it:
// a path in drawing order inside [-1, 1]², y up. Drawn from the shape's idea, not from anyone's
// recorded stroke.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/shared/eElementType.h"

namespace game {

// "SQUARE", "TRIANGLE", "CIRCLE", "Z", "SPIRAL"; empty for NONE.
std::string_view ShapeName(eElementType type);
// Empty for NONE.
std::vector<engine::Vector2> ShapePath(eElementType type);
// The point a fraction `t` (0..1) of the way along `path` by length.
engine::Vector2 PointAlong(const std::vector<engine::Vector2>& path, float t);

}  // namespace game
