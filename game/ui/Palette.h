// One sky palette: the sky material a level is shown under.
#pragma once

#include "engine/core/Fields.h"
#include "engine/render/SkyMaterial.h"

namespace game {

struct Palette {
  engine::SkyMaterial Skybox;

  void Fields(engine::FieldVisitor& v) { v("Skybox", Skybox); }
};

}  // namespace game
