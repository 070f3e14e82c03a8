// Glyphs drawn one at a time when first found come out as stb_truetype's packer bakes a whole
// size at once: the same places, quads and pixels. Leans on Debian's DejaVu fonts.
#include <gtest/gtest.h>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "desktop/FontAtlas.h"

namespace {

using app::desktop::FontAtlas;

// Fills one atlas glyph by glyph through Find and a second buffer in a single stb_truetype pack,
// then compares quads, advances, changed rows and finally every texel. Both sides must use the
// same letters, order, size and area, or the places would differ. ReadFont gives an empty vector
// when the file cannot be opened, which the test takes as a reason to skip.
std::vector<unsigned char> ReadFont(const char* name) {
  std::ifstream in(std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontAtlas, GlyphsDrawnWhenFirstFoundMatchTheWholeBake) {
  for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    const std::vector<unsigned char> ttf = ReadFont(face);
    // The skip returns from the whole test, so a missing face also ends the faces after it.
    if (ttf.empty()) GTEST_SKIP() << "no " << face << " (fonts-dejavu-core)";
    for (const int size : {9, 30, 75}) {
      SCOPED_TRACE(std::string(face) + " at " + std::to_string(size));
      FontAtlas atlas(ttf, size);
      ASSERT_TRUE(atlas.IsValid());
      // Serves as both width and height of the bake, since where the packer puts a glyph depends
      // on the area it has.
      const int side = atlas.Width();

      // The whole bake, as stb_truetype's packer does it, of the letters the atlas holds.
      stbtt_fontinfo info;
      ASSERT_TRUE(stbtt_InitFont(&info, ttf.data(), 0));
      std::vector<int> letters;
      // Codes 127 to 159 are left out, and so are letters the face has no glyph for, except '?',
      // which stays in regardless.
      for (int c = 32; c < 256; ++c)
        if ((c < 127 || c >= 160) && (c == '?' || stbtt_FindGlyphIndex(&info, c) != 0)) letters.push_back(c);
      std::vector<std::uint8_t> coverage(static_cast<std::size_t>(side) * side);
      std::vector<stbtt_packedchar> packed(letters.size());
      stbtt_pack_context pc;
      // Stride 0 means rows without gaps, so texel t is at the same index in both images; the 1 is
      // the padding between glyphs.
      ASSERT_TRUE(stbtt_PackBegin(&pc, coverage.data(), side, side, 0, 1, nullptr));
      stbtt_PackSetOversampling(&pc, 1, 1);
      stbtt_pack_range range{};
      range.font_size = static_cast<float>(size);
      range.array_of_unicode_codepoints = letters.data();
      range.num_chars = static_cast<int>(letters.size());
      range.chardata_for_range = packed.data();
      ASSERT_TRUE(stbtt_PackFontRanges(&pc, ttf.data(), 0, &range, 1));
      stbtt_PackEnd(&pc);

      EXPECT_EQ(atlas.TakeChangedRows().first, 0);  // nothing drawn before a text asks
      for (std::size_t i = 0; i < letters.size(); ++i) {
        stbtt_aligned_quad q;
        float x = 0, y = 0;
        // Moves x on by the glyph's advance, so x, started at 0, is compared with g.advance below.
        // The last 0 turns off snapping to whole pixels.
        stbtt_GetPackedQuad(packed.data(), side, side, static_cast<int>(i), &x, &y, &q, 0);
        const FontAtlas::Glyph& g = atlas.Find(static_cast<std::uint32_t>(letters[i]));
        EXPECT_EQ(std::vector<float>({g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, g.advance}),
                  std::vector<float>({q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, x}))
            << "letter " << letters[i];
        // Taking the rows also resets them, so this range belongs to the letter just found, and a
        // repeated Find must leave it empty.
        const auto [first, end] = atlas.TakeChangedRows();
        EXPECT_LE(first, packed[i].y0) << "letter " << letters[i];
        EXPECT_GE(end, packed[i].y1) << "letter " << letters[i];
        atlas.Find(static_cast<std::uint32_t>(letters[i]));
        EXPECT_EQ(atlas.TakeChangedRows().second, 0) << "drawn twice: " << letters[i];
      }
      std::size_t different = 0;
      for (std::size_t t = 0; t < coverage.size(); ++t) {
        const std::uint8_t* texel = atlas.Pixels() + t * 4;
        // Four bytes a texel: white, with the coverage as alpha. Gaps between glyphs are compared
        // too, so a stray pixel counts.
        different += texel[0] != 255 || texel[1] != 255 || texel[2] != 255 || texel[3] != coverage[t];
      }
      EXPECT_EQ(different, 0u) << "texels unlike the whole bake's";
    }
  }
}

}  // namespace
