// Finger paths for the five element shapes, one screen position per 60 Hz frame, drawn the
// way a hand does: uneven size and slant, a wobble along the line, a pace that varies.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/ui/UiRect.h"
#include "game/shared/eElementType.h"

namespace app {

struct StrokeStyle {
  float size = 420;  // the longer side of the shape's box, screen pixels
  float aspect = 1;  // width over height
  float slant = 0;   // rotation, degrees
  float pace = 30;   // mean finger travel per frame, pixels
  float wobble = 6;  // sway across the line, pixels
  bool clockwise = true;
};

// A style a person might draw with, varied by `random`.
StrokeStyle HumanStyle(game::eElementType element, engine::Random& random);

// The ideal outline of the shape, centred on the origin, y up, in drawing order.
std::vector<engine::Vector2> ShapeOutline(game::eElementType element, const StrokeStyle& style);

// Where the finger is in each frame from the press to the release, inside `area` (screen
// pixels); the outline is shrunk if it would leave the area.
std::vector<engine::Vector2> FingerPath(game::eElementType element, const StrokeStyle& style,
                                        const engine::UiRect& area, engine::Random& random);

}  // namespace app
