// GLSL ES 3.00 sources of the renderer's programs.
// Implements: lit meshes (material colour, lights, ambient, fog), the gradient sky, and
// textured vertex-coloured quads (sprites, particles, lines, UI; optionally fogged).
#pragma once

namespace app::desktop::shaders {

// Fog as engine::FogSettings::Amount computes it; uFogMode -1 is off, then Linear,
// Exponential, ExponentialSquared. Shared by the mesh and quad fragment shaders.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

inline constexpr int kMaxDirectionalLights = 4;
inline constexpr int kMaxPointLights = 8;
inline constexpr int kMaxSkyColors = 4;

}  // namespace app::desktop::shaders
