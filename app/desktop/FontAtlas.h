// Text glyphs: a TrueType font (DejaVu, regular and bold) baked with stb_truetype into one
// atlas per pixel size, on first use of that size; each glyph is drawn into its place in the
// atlas the first time a text asks for it.
// Implements: font loading, per-size packing, glyph drawing on demand, glyph quads and line metrics.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app::desktop {

// One baked size: coverage as RGBA (white, alpha = coverage), rows top first. Every glyph's place
// is packed at once, as stb_truetype's packer places it; a glyph's pixels are drawn there when it
// is first found, so a size costs only the letters its texts use (the menu's few capitals instead
// of every letter of the font) and each glyph comes out as the whole bake would have drawn it.
class FontAtlas {
 public:
  struct Glyph {
    float x0, y0, x1, y1;  // pixels from the pen on the baseline, y down as in the font
    float u0, v0, u1, v1;  // in the atlas, v = 0 at its first row
    float advance;
  };

  // Keeps a view of `ttf`, which must outlive the atlas (the library owns both).
  FontAtlas(const std::vector<unsigned char>& ttf, int pixelHeight);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  bool IsValid() const { return mValid; }
  int PixelHeight() const { return mPixelHeight; }
  float Ascent() const { return mAscent; }    // above the baseline, pixels
  float Descent() const { return mDescent; }  // below it, positive
  float LineHeight() const { return mAscent + mDescent + mLineGap; }
  // Heights of a capital (H) and of a small letter (x) above the baseline, pixels: what a
  // player reads as the size of a text.
  float CapHeight() const { return mCapHeight; }
  float XHeight() const { return mXHeight; }
  // The glyph of a code point; '?' for one the font lacks. Draws it into the atlas the first time.
  const Glyph& Find(std::uint32_t codepoint) const;
  // The rows drawn into since the last call, as [first, end) (first == end when none): what the
  // renderer's texture must take again.
  std::pair<int, int> TakeChangedRows();

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  // Width() x Height() texels, each the bytes R, G, B, A.
  const std::uint8_t* Pixels() const { return reinterpret_cast<const std::uint8_t*>(mPixels.get()); }

  // The renderer's texture for this atlas (0 until uploaded).
  unsigned texture = 0;

 private:
  bool mValid = false;
  int mPixelHeight;
  float mAscent = 0, mDescent = 0, mLineGap = 0;
  float mCapHeight = 0, mXHeight = 0;
  int mWidth = 0, mHeight = 0;
  std::array<std::int16_t, 256> mIndex{};  // into mGlyphs by code point, -1 where the font has none
  struct Packing;                          // stb_truetype's font and the glyphs' packed places
  std::unique_ptr<Packing> mPacking;
  // Drawn on demand by Find: the atlas's content as a text sees it does not change, only when
  // its pixels are made.
  mutable std::vector<Glyph> mGlyphs;
  mutable std::vector<bool> mDrawn;
  mutable int mChangedFirst = 0, mChangedEnd = 0;
  std::unique_ptr<std::uint32_t[]> mPixels;

  void Draw(std::size_t glyph) const;
};

// The regular and bold font files and the sizes baked from them so far.
class FontLibrary {
 public:
  // Looks in `assetsFonts` first (a build that ships its fonts), then in Debian's DejaVu folder.
  explicit FontLibrary(const std::filesystem::path& assetsFonts = {});

  bool HasFont() const { return !mRegular.empty(); }
  const std::string& Problem() const { return mProblem; }
  // The atlas for this size (clamped to 6..160 pixels), baked now if it is new; null without a font.
  FontAtlas* Get(int pixelHeight, bool bold);
  static int ClampSize(int pixelHeight);

 private:
  std::vector<unsigned char> mRegular, mBold;
  std::string mProblem;
  struct Baked {
    int size;
    bool bold;
    std::unique_ptr<FontAtlas> atlas;
  };
  std::vector<Baked> mBaked;
};

}  // namespace app::desktop
