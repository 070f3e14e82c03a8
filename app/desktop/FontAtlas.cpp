// Baking with stb_truetype's packer: the printable ASCII and Latin-1 letters the font has (a font
// cut down to the game's texts has a few dozen), an atlas just big enough for the size, grown
// until everything fits.
#include "desktop/FontAtlas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace app::desktop {

namespace {

constexpr std::uint32_t kRanges[][2] = {{32, 95}, {160, 96}};  // first code point, count

std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

FontAtlas::FontAtlas(const std::vector<unsigned char>& ttf, int pixelHeight) : mPixelHeight(pixelHeight) {
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return;
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight));
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  mAscent = ascent * scale, mDescent = -descent * scale, mLineGap = gap * scale;
  int x0, y0, x1, y1;
  if (stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1)) mCapHeight = static_cast<float>(y1) * scale;
  if (stbtt_GetCodepointBox(&info, 'x', &x0, &y0, &x1, &y1)) mXHeight = static_cast<float>(y1) * scale;

  // Only letters the font draws: a missing one would cost room and time for a box nobody sees.
  std::vector<int> codepoints;
  for (auto& r : kRanges)
    for (std::uint32_t c = r[0]; c < r[0] + r[1]; ++c)
      if (c == '?' || stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0) codepoints.push_back(static_cast<int>(c));
  const std::size_t glyphCount = codepoints.size();
  // Room for every glyph at about a line's height square, rounded up to a power of two.
  const double area = static_cast<double>(glyphCount) * (pixelHeight + 2) * (pixelHeight + 2) * 0.6;
  int side = 64;
  while (static_cast<double>(side) * side < area) side *= 2;

  std::vector<stbtt_packedchar> packed(glyphCount);
  std::vector<std::uint8_t> coverage;
  for (; side <= 4096; side *= 2) {
    coverage.assign(static_cast<std::size_t>(side) * side, 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, coverage.data(), side, side, 0, 1, nullptr)) return;
    stbtt_PackSetOversampling(&pc, 1, 1);
    stbtt_pack_range range{};
    range.font_size = static_cast<float>(pixelHeight);
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(glyphCount);
    range.chardata_for_range = packed.data();
    const int ok = stbtt_PackFontRanges(&pc, ttf.data(), 0, &range, 1);
    stbtt_PackEnd(&pc);
    if (ok) break;
  }
  if (side > 4096) return;
  mWidth = mHeight = side;

  mIndex.fill(-1);
  for (std::size_t i = 0; i < glyphCount; ++i) {
    stbtt_aligned_quad q;
    float x = 0, y = 0;
    stbtt_GetPackedQuad(packed.data(), side, side, static_cast<int>(i), &x, &y, &q, 0);
    mIndex[static_cast<std::size_t>(codepoints[i])] = static_cast<std::int16_t>(i);
    mGlyphs.push_back({q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, x});
  }
  // White with the coverage as alpha, a whole texel per store (bytes R, G, B, A in memory): a big
  // size's atlas is a million texels, too many to zero first and then fill byte by byte.
  static_assert(std::endian::native == std::endian::little);
  mPixels.reset(new std::uint32_t[coverage.size()]);
  for (std::size_t i = 0; i < coverage.size(); ++i) mPixels[i] = 0x00FFFFFFu | std::uint32_t{coverage[i]} << 24;
  mValid = true;
}

FontAtlas::~FontAtlas() = default;

const FontAtlas::Glyph& FontAtlas::Find(std::uint32_t codepoint) const {
  const int i = codepoint < mIndex.size() ? mIndex[codepoint] : -1;
  return mGlyphs[static_cast<std::size_t>(i >= 0 ? i : mIndex['?'])];
}

FontLibrary::FontLibrary(const std::filesystem::path& assetsFonts) {
  const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
  for (const auto& folder : {assetsFonts, system}) {
    if (folder.empty()) continue;
    if (mRegular.empty()) mRegular = ReadFile(folder / "DejaVuSans.ttf");
    if (mBold.empty()) mBold = ReadFile(folder / "DejaVuSans-Bold.ttf");
  }
  if (mRegular.empty()) mRegular = mBold;
  if (mBold.empty()) mBold = mRegular;
  if (mRegular.empty()) mProblem = "no DejaVuSans.ttf in assets/fonts or " + system.string() + " (fonts-dejavu-core)";
}

int FontLibrary::ClampSize(int pixelHeight) { return std::clamp(pixelHeight, 6, 160); }

FontAtlas* FontLibrary::Get(int pixelHeight, bool bold) {
  if (!HasFont()) return nullptr;
  const int size = ClampSize(pixelHeight);
  for (Baked& b : mBaked)
    if (b.size == size && b.bold == bold) return b.atlas->IsValid() ? b.atlas.get() : nullptr;
  mBaked.push_back({size, bold, std::make_unique<FontAtlas>(bold ? mBold : mRegular, size)});
  return mBaked.back().atlas->IsValid() ? mBaked.back().atlas.get() : nullptr;
}

}  // namespace app::desktop
