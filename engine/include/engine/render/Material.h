// Material: how a surface looks, as a plain record of the render model. Every renderer holds
// its own copies, so recolouring one object never recolours another.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Assets.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

enum class ShadingMode {
  Lit,          // lit by the scene's lights and ambient colour, fogged
  Unlit,        // flat colour, fogged
  Emissive,     // glows: full colour whatever the lights, not fogged
  Transparent,  // lit, blended by the colour's alpha, drawn after the opaque surfaces
};

template <>
struct EnumNames<ShadingMode> {
  static constexpr std::string_view values[] = {"Lit", "Unlit", "Emissive", "Transparent"};
  static constexpr std::span<const std::string_view> names{values};
};

/// Fields: `color` (RGBA 0..1), `shading`, `texture` (a sprite name, optional; multiplied by
/// the colour).
struct Material {
  Color color{1.0f};
  ShadingMode shading = ShadingMode::Lit;
  Sprite texture;

  void Fields(FieldVisitor& v) {
    v("color", color);
    v("shading", shading);
    v("texture", texture);
  }
  bool operator==(const Material&) const = default;
};

}  // namespace engine
