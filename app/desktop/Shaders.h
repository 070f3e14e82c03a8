// GLSL ES 3.00 sources of the renderer's programs.
// Implements: lit meshes (material colour, lights, ambient, fog), the gradient sky, and
// textured vertex-coloured quads (sprites, particles, lines, UI; optionally fogged).
#pragma once

#include <string>

namespace app::desktop::shaders {

// What a mesh or quad program is built for. A software rasterizer runs every branch and every
// loop body of a fragment shader, so what a frame does not use is left out of the source
// instead of being skipped at run time.
struct Features {
  bool textured = false;     // meshes: the material has a sprite
  bool pointLights = false;  // meshes: the scene has point lights
  int fogMode = -1;          // -1 none, else engine::FogMode's value; fog reads PackFog's vector
};

struct Sources {
  std::string vertex, fragment;
};

Sources Mesh(const Features& features);
Sources Quad(const Features& features);  // only fogMode counts
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

inline constexpr int kMaxDirectionalLights = 4;
inline constexpr int kMaxPointLights = 8;
inline constexpr int kMaxSkyColors = 4;

}  // namespace app::desktop::shaders
