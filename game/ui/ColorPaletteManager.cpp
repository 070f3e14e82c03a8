// Palette choice by level number.
#include "game/ui/ColorPaletteManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"

namespace game {

// Turns a level number of any size into one of the listed palettes and hands its skybox to the
// scene's render settings.
void ColorPaletteManager::SetPalette(int index) {
  const int n = static_cast<int>(Palettes.size());
  if (n == 0) {
    if (!mToldNoPalettes)
      GetRuntime().GetLog().Write("ColorPaletteManager on '" + GetGameObject().GetName() +
                                  "': Palettes is empty; the sky stays as the scene set it");
    mToldNoPalettes = true;
    return;
  }
  // Adding n lifts a negative remainder back into range: with 3 palettes, -1 becomes 2 and 7
  // becomes 1.
  const int i = ((index % n) + n) % n;
  GetScene().GetSystem<engine::RenderSettings>().SetSkybox(Palettes[i].Skybox);
}

}  // namespace game
