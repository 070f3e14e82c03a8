// The shape that casts each element, as the line a finger draws: one truth for the bot's
// strokes and for the end screen that shows a new element's shape being drawn.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/shared/eElementType.h"

namespace game {

// The ideal outline in a `width` × `height` box centred on the origin, y up, in drawing order;
// the spiral grows from the centre with points about 8 units apart. Empty for NONE.
std::vector<engine::Vector2> ShapeOutline(eElementType element, float width, float height, bool clockwise);

// The shape's name as the screens write it: "SQUARE", "CIRCLE", "TRIANGLE", "Z", "SPIRAL".
std::string_view ShapeName(eElementType element);

}  // namespace game
