// Lays a UI text out in its rect: UTF-8 decoding, line breaks, word wrap at the rect's width
// and the nine alignments. Leans on a baked FontAtlas for advances and glyph boxes.
// Implements: glyph placement in pixels from the rect's bottom left, y up.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "desktop/FontAtlas.h"
#include "engine/ui/Text.h"

namespace app::desktop {

struct PlacedGlyph {
  float x0, y0, x1, y1;  // pixels from the rect's bottom left, y up
  float u0, v0, u1, v1;
};

class TextLayout {
 public:
  // Places `text` in a rect of `width` × `height` pixels, scaling the atlas's glyphs by
  // `scale` (1 when the atlas was baked at the wanted size). Overwrites `out`; allocates
  // nothing once its buffers have grown to the longest text.
  void Layout(std::string_view text, const FontAtlas& font, float scale, float width, float height,
              engine::TextAnchor alignment, std::vector<PlacedGlyph>& out);

 private:
  struct Line {
    std::size_t first, last;  // into mCodepoints, last excluded
    float width;
  };
  std::vector<std::uint32_t> mCodepoints;
  std::vector<Line> mLines;
};

// Decodes UTF-8 into `out` (cleared first); a broken sequence gives U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<std::uint32_t>& out);

}  // namespace app::desktop
