// Greedy word wrap: a line breaks at the last space that keeps it inside the rect; a word
// longer than the rect stays whole on its own line and overflows, as labels usually do.
#include "desktop/TextLayout.h"

namespace app::desktop {

void DecodeUtf8(std::string_view text, std::vector<std::uint32_t>& out) {
  out.clear();
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= n) {  // not a lead byte, or cut short
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
}

void TextLayout::Layout(std::string_view text, const FontAtlas& font, float scale, float width, float height,
                        engine::TextAnchor alignment, std::vector<PlacedGlyph>& out) {
  out.clear();
  mLines.clear();
  DecodeUtf8(text, mCodepoints);
  auto advance = [&](std::uint32_t cp) { return font.Find(cp).advance * scale; };

  // Lines: hard breaks at '\n', soft ones at the last space that fits.
  std::size_t start = 0;
  while (start <= mCodepoints.size()) {
    float w = 0, widthAtSpace = 0;
    std::size_t i = start, lastSpace = std::string_view::npos;
    for (; i < mCodepoints.size() && mCodepoints[i] != '\n'; ++i) {
      const float a = advance(mCodepoints[i]);
      if (mCodepoints[i] == ' ') lastSpace = i, widthAtSpace = w;
      if (w + a > width && lastSpace != std::string_view::npos && mCodepoints[i] != ' ') {
        i = lastSpace;
        w = widthAtSpace;
        break;
      }
      w += a;
    }
    const bool soft = i < mCodepoints.size() && mCodepoints[i] == ' ';
    mLines.push_back({start, i, w});
    if (i >= mCodepoints.size()) break;
    start = i + 1;  // past the '\n' or the space we broke at
    if (!soft && start == mCodepoints.size()) {
      mLines.push_back({start, start, 0});  // a trailing newline opens an empty line
      break;
    }
  }

  const float lineHeight = font.LineHeight() * scale, ascent = font.Ascent() * scale;
  const float blockHeight = lineHeight * static_cast<float>(mLines.size());
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;  // row 0 = upper
  const float top = row == 0 ? height : row == 1 ? (height + blockHeight) / 2 : blockHeight;
  for (std::size_t l = 0; l < mLines.size(); ++l) {
    const Line& line = mLines[l];
    float pen = column == 0 ? 0 : column == 1 ? (width - line.width) / 2 : width - line.width;
    const float baseline = top - ascent - lineHeight * static_cast<float>(l);
    for (std::size_t i = line.first; i < line.last; ++i) {
      const FontAtlas::Glyph& g = font.Find(mCodepoints[i]);
      if (g.x1 > g.x0)
        out.push_back({pen + g.x0 * scale, baseline - g.y1 * scale, pen + g.x1 * scale, baseline - g.y0 * scale, g.u0,
                       g.v1, g.u1, g.v0});
      pen += g.advance * scale;
    }
  }
}

}  // namespace app::desktop
