// RGBA textures from pixels made on the CPU (the sprite atlas, font atlases).
// Implements: upload with linear filtering and clamped edges.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>

namespace app::desktop {

// Rows from v = 0 up; returns the texture name.
GLuint UploadRgbaTexture(int width, int height, const std::uint8_t* pixels);

}  // namespace app::desktop
