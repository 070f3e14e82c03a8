// SkyMaterial: the sky as a vertical gradient of a few colours, a plain record so a scene's
// palettes can hold several and the game can switch them per level.
#pragma once

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

/// Fields: `colors`, from the top of the sky (straight up) to the bottom (straight down),
/// spread evenly over the elevation: with three, the middle one is the horizon. Two to four
/// make a good sky; one is a flat colour, none draws black.
struct SkyMaterial {
  std::vector<Color> colors{Color(0.33f, 0.55f, 0.85f, 1.0f), Color(0.85f, 0.9f, 0.95f, 1.0f)};

  void Fields(FieldVisitor& v) { v("colors", colors); }
  bool operator==(const SkyMaterial&) const = default;

  /// The colour seen looking along a direction whose y component is `up` (-1 down .. 1 up).
  Color Sample(float up) const;
};

}  // namespace engine
