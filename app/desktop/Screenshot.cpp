// Read-back through glReadPixels (RGBA is the one format every GLES driver reads) and
// stb_image_write for the file.
#include "desktop/Screenshot.h"

#include <GLES3/gl3.h>

#include <cerrno>
#include <cstring>

#include <stb_image_write.h>

namespace app::desktop {

// Reads the current framebuffer into tightly packed RGB, top row first, and writes such pixels as
// a PNG. The reading needs the GL context current, and WritePng needs the same width and height
// that produced the pixels.
std::vector<std::uint8_t> ReadFramebufferRgb(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Flips the rows and drops alpha: at height 4, output row 0 comes from GL row 3.
      const std::uint8_t* from = &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
      std::uint8_t* to = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      to[0] = from[0], to[1] = from[1], to[2] = from[2];
    }
  return rgb;
}

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string& error) {
  // Cleared first so that an error left by some earlier call is not reported as this one's reason.
  errno = 0;
  if (!stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3)) {
    error = file.string() + ": cannot write the picture" + (errno ? std::string(": ") + std::strerror(errno) : "");
    return false;
  }
  return true;
}

}  // namespace app::desktop
