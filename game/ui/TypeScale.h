// The screens' type scale and the sizes a phone needs, in the canvas's 1080 × 1920 reference
// units and in phone pixels. Texts in the UI templates use these font sizes and no others.
#pragma once

#include <array>

namespace game {

struct TypeScale {
  // Font sizes (line heights) in reference units, smallest first: small print and labels,
  // buttons, captions, headings, titles.
  static constexpr std::array<int, 5> Steps{60, 72, 96, 120, 150};

  // The smallest phone the screens are laid out for, in CSS pixels (portrait).
  static constexpr int PhoneWidth = 360, PhoneHeight = 640;
  // There, every letter stands at least this tall and every button is at least this wide and high.
  static constexpr float MinTextPixels = 12;
  static constexpr float MinButtonPixels = 44;
};

}  // namespace game
