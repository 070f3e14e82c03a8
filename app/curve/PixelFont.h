// A 3 x 5 pixel font for the figures' labels: digits, capitals and a few signs, enough for
// axis numbers and a legend without a font file.
#pragma once

#include <cstdint>

namespace app {

// Rows top to bottom, three bits each (4 = left column); null for a character it lacks.
const std::uint8_t* PixelGlyph(char c);

}  // namespace app
