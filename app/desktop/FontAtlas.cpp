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

struct FontAtlas::Packing {
  stbtt_fontinfo info;
  std::vector<int> codepoints;
  std::vector<stbrp_rect> places;      // as the packer left them, before a draw takes the padding off
  std::vector<std::uint8_t> coverage;  // one byte a texel, what stb_truetype draws into
};

FontAtlas::FontAtlas(const std::vector<unsigned char>& ttf, int pixelHeight)
    : mPixelHeight(pixelHeight), mPacking(std::make_unique<Packing>()) {
  Packing& p = *mPacking;
  stbtt_fontinfo& info = p.info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return;
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight));
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  mAscent = ascent * scale, mDescent = -descent * scale, mLineGap = gap * scale;
  int x0, y0, x1, y1;
  if (stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1)) mCapHeight = static_cast<float>(y1) * scale;
  if (stbtt_GetCodepointBox(&info, 'x', &x0, &y0, &x1, &y1)) mXHeight = static_cast<float>(y1) * scale;

  // Only letters the font draws: a missing one would cost room and time for a box nobody sees.
  std::vector<int>& codepoints = p.codepoints;
  for (auto& r : kRanges)
    for (std::uint32_t c = r[0]; c < r[0] + r[1]; ++c)
      if (c == '?' || stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0) codepoints.push_back(static_cast<int>(c));
  const std::size_t glyphCount = codepoints.size();
  // Room for every glyph at about a line's height square, rounded up to a power of two.
  const double area = static_cast<double>(glyphCount) * (pixelHeight + 2) * (pixelHeight + 2) * 0.6;
  int side = 64;
  while (static_cast<double>(side) * side < area) side *= 2;

  // The places stb_truetype's packer gives every glyph (stbtt_PackFontRanges without its drawing).
  std::vector<stbtt_packedchar> packed(glyphCount);
  stbtt_pack_range range{};
  range.font_size = static_cast<float>(pixelHeight);
  range.array_of_unicode_codepoints = codepoints.data();
  range.num_chars = static_cast<int>(glyphCount);
  range.chardata_for_range = packed.data();
  p.places.resize(glyphCount);
  for (; side <= 4096; side *= 2) {
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, nullptr, side, side, 0, 1, nullptr)) return;
    stbtt_PackSetOversampling(&pc, 1, 1);
    const int n = stbtt_PackFontRangesGatherRects(&pc, &info, &range, 1, p.places.data());
    stbtt_PackFontRangesPackRects(&pc, p.places.data(), n);
    stbtt_PackEnd(&pc);
    if (std::all_of(p.places.begin(), p.places.end(), [](const stbrp_rect& r) { return r.was_packed != 0; })) break;
  }
  if (side > 4096) return;
  mWidth = mHeight = side;

  mIndex.fill(-1);
  for (std::size_t i = 0; i < glyphCount; ++i)
    mIndex[static_cast<std::size_t>(codepoints[i])] = static_cast<std::int16_t>(i);
  mGlyphs.resize(glyphCount);
  mDrawn.assign(glyphCount, false);
  p.coverage.assign(static_cast<std::size_t>(side) * side, 0);
  // White with no coverage, a whole texel per store (bytes R, G, B, A in memory): a big size's
  // atlas is a million texels.
  static_assert(std::endian::native == std::endian::little);
  mPixels.reset(new std::uint32_t[p.coverage.size()]);
  std::fill_n(mPixels.get(), p.coverage.size(), 0x00FFFFFFu);
  mValid = true;
}

FontAtlas::~FontAtlas() = default;

void FontAtlas::Draw(std::size_t i) const {
  Packing& p = *mPacking;
  // The packer's own drawing, for this one glyph at its packed place: the same pixels and quad as
  // the whole bake, which draws them one by one in the same way.
  stbtt_pack_context pc{};
  pc.width = pc.height = pc.stride_in_bytes = mWidth;
  pc.padding = 1;
  pc.h_oversample = pc.v_oversample = 1;
  pc.pixels = p.coverage.data();
  stbtt_packedchar packed{};
  stbtt_pack_range range{};
  range.font_size = static_cast<float>(mPixelHeight);
  range.array_of_unicode_codepoints = &p.codepoints[i];
  range.num_chars = 1;
  range.chardata_for_range = &packed;
  range.h_oversample = range.v_oversample = 1;
  stbrp_rect place = p.places[i];
  stbtt_PackFontRangesRenderIntoRects(&pc, &p.info, &range, 1, &place);
  stbtt_aligned_quad q;
  float x = 0, y = 0;
  stbtt_GetPackedQuad(&packed, mWidth, mHeight, 0, &x, &y, &q, 0);
  mGlyphs[i] = {q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, x};
  mDrawn[i] = true;

  const int top = p.places[i].y, bottom = std::min<int>(p.places[i].y + p.places[i].h, mHeight);
  for (int row = top; row < bottom; ++row)
    for (int column = p.places[i].x; column < std::min<int>(p.places[i].x + p.places[i].w, mWidth); ++column) {
      const std::size_t at = static_cast<std::size_t>(row) * mWidth + column;
      mPixels[at] = 0x00FFFFFFu | std::uint32_t{p.coverage[at]} << 24;
    }
  if (mChangedFirst == mChangedEnd) mChangedFirst = top, mChangedEnd = bottom;
  mChangedFirst = std::min(mChangedFirst, top), mChangedEnd = std::max(mChangedEnd, bottom);
}

const FontAtlas::Glyph& FontAtlas::Find(std::uint32_t codepoint) const {
  const int found = codepoint < mIndex.size() ? mIndex[codepoint] : -1;
  const auto i = static_cast<std::size_t>(found >= 0 ? found : mIndex['?']);
  if (!mDrawn[i]) Draw(i);
  return mGlyphs[i];
}

std::pair<int, int> FontAtlas::TakeChangedRows() {
  const std::pair<int, int> rows{mChangedFirst, mChangedEnd};
  mChangedFirst = mChangedEnd = 0;
  return rows;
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
