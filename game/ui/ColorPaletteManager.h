// Sky palettes that advance with every level and cycle through their list independently of
// how the level list loops. Leans on the scene's render settings.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/shared/Manager.h"
#include "game/ui/Palette.h"

namespace game {

class ColorPaletteManager : public Manager<ColorPaletteManager> {
 public:
  std::vector<Palette> Palettes;

  void Fields(engine::FieldVisitor& v) override {
    Component::Fields(v);
    v("Palettes", Palettes);
  }

  // The scene's sky becomes palette `index` mod the palette count; `index` is the uncropped
  // saved level. Without palettes the sky stays as the scene file set it.
  void SetPalette(int index);

 private:
  bool mToldNoPalettes = false;
};

}  // namespace game
