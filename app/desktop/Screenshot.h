// Pictures of what was drawn: the current framebuffer read back and written as a PNG.
// Implements: read-back (bottom row first in GL, top row first in the file) and PNG writing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app::desktop {

// RGB rows top first, as image files keep them.
std::vector<std::uint8_t> ReadFramebufferRgb(int width, int height);
// False, with the reason, when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string& error);

}  // namespace app::desktop
