// Sky palettes that advance with every level. Filled in with the presentation subsystem; for
// now it only keeps the palette number asked for.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ColorPaletteManager : public engine::Component {
 public:
  static inline ColorPaletteManager* instance = nullptr;

  int LastPalette = 0;  // the uncropped level the sky was last set for

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void SetPalette(int index) { LastPalette = index; }
};

}  // namespace game
