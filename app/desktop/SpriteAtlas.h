// The game's pictures, drawn procedurally into one RGBA atlas at start-up: white shapes on
// clear ground that images, sprites, particles and materials tint with their colours.
// Implements: the named sprites, lookup by name, the plain white default for unknown names.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

namespace app::desktop {

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v grows upwards in the picture
};

class SpriteAtlas {
 public:
  static constexpr int kCell = 128;
  static constexpr int kColumns = 4;
  static constexpr int kSize = kCell * kColumns;

  SpriteAtlas();

  // Names drawn: "White" (also the empty name), "Circle", "Square", "Triangle", "Spiral", "Z",
  // "Dot", "Rounded", "Lock", "Flag", "Star", "Crown", "Check".
  static const std::vector<std::string_view>& Names();

  // Where the sprite sits in the atlas. An unknown name gives the white default and, the first
  // time that name is asked for, a line in `log`.
  UvRect Find(std::string_view name, engine::Log* log = nullptr);
  bool Has(std::string_view name) const;
  // A spot of pure white, for untextured geometry drawn with the same shaders.
  UvRect White() const;

  // RGBA rows from the bottom row up (as GL takes them).
  const std::vector<std::uint8_t>& Pixels() const { return mPixels; }
  // Alpha of a sprite at (u, v) in [0, 1] over its own cell: for tests and tools.
  float AlphaAt(std::string_view name, float u, float v) const;

 private:
  int IndexOf(std::string_view name) const;
  UvRect CellUv(int index) const;

  std::vector<std::uint8_t> mPixels;
  std::set<std::string, std::less<>> mReported;
};

}  // namespace app::desktop
