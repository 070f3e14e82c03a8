// The procedural sprites (each shape where it should be, unknown names white and reported
// once) and text layout in a rect (alignment, wrapping, UTF-8) with the Debian font.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "desktop/FontAtlas.h"
#include "desktop/SpriteAtlas.h"
#include "desktop/TextLayout.h"
#include "engine/services/Log.h"

namespace {

using app::desktop::SpriteAtlas;

// One sample point on a sprite, u and v as fractions of its width and height. The Flag probes show
// that v grows upward: its cloth is hit at v 0.75 and missed at 0.2.
struct Probe {
  const char* sprite;
  float u, v;
  bool inside;
};

TEST(SpriteAtlas, ShapesCoverWhereTheirPicturesAre) {
  const SpriteAtlas atlas;
  const Probe probes[] = {
      {"White", 0.01f, 0.01f, true},   {"White", 0.99f, 0.5f, true},     {"Circle", 0.5f, 0.5f, true},
      {"Circle", 0.05f, 0.05f, false}, {"Circle", 0.5f, 0.97f, false},   {"Square", 0.12f, 0.12f, true},
      {"Square", 0.03f, 0.5f, false},  {"Triangle", 0.5f, 0.85f, true},  {"Triangle", 0.1f, 0.85f, false},
      {"Triangle", 0.5f, 0.1f, false}, {"Z", 0.5f, 0.84f, true},         {"Z", 0.5f, 0.5f, true},
      {"Z", 0.2f, 0.5f, false},        {"Spiral", 0.5f, 0.5f, true},     {"Spiral", 0.05f, 0.95f, false},
      {"Dot", 0.5f, 0.5f, true},       {"Dot", 0.02f, 0.5f, false},      {"Rounded", 0.5f, 0.5f, true},
      {"Rounded", 0.03f, 0.5f, true},  {"Rounded", 0.01f, 0.01f, false}, {"Lock", 0.2f, 0.2f, true},
      {"Lock", 0.5f, 0.31f, false},    {"Lock", 0.5f, 0.6f, false},      {"Flag", 0.14f, 0.1f, true},
      {"Flag", 0.6f, 0.75f, true},     {"Flag", 0.6f, 0.2f, false},      {"Star", 0.5f, 0.5f, true},
      {"Star", 0.5f, 0.85f, true},     {"Star", 0.15f, 0.15f, false},    {"Crown", 0.5f, 0.3f, true},
      {"Crown", 0.5f, 0.82f, true},    {"Crown", 0.3f, 0.8f, false},     {"Check", 0.39f, 0.25f, true},
      {"Check", 0.2f, 0.8f, false},    {"Check", 0.6f, 0.2f, false},
  };
  for (const Probe& p : probes) {
    const float a = atlas.AlphaAt(p.sprite, p.u, p.v);
    // Inside must exceed 0.9 and outside stay below 0.1, so a probe must sit clear of a shape's
    // soft edge: an alpha of 0.5 fails either way.
    if (p.inside) {
      EXPECT_GT(a, 0.9f) << p.sprite << " at " << p.u << ", " << p.v;
    } else {
      EXPECT_LT(a, 0.1f) << p.sprite << " at " << p.u << ", " << p.v;
    }
  }
  // The probes name their sprites by hand; this loop also catches a listed name that has no
  // picture in the atlas.
  for (std::string_view name : SpriteAtlas::Names()) EXPECT_TRUE(atlas.Has(name)) << name;
}

TEST(SpriteAtlas, AnUnknownNameDrawsWhiteAndIsReportedOnce) {
  SpriteAtlas atlas;
  engine::Log log;
  // Looked up without a log, so it cannot add to the count checked at the end.
  const auto white = atlas.Find("White");
  for (int i = 0; i < 3; ++i) {
    const auto uv = atlas.Find("Rainbow", &log);
    EXPECT_EQ(uv.u0, white.u0);
    EXPECT_EQ(uv.v1, white.v1);
  }
  atlas.Find("", &log);  // no sprite at all is plain white, not a mistake
  atlas.Find("Circle", &log);
  // Three lookups of Rainbow, one of the empty name and one of Circle must leave a single line in
  // total.
  EXPECT_EQ(log.TotalWritten(), 1u);
  EXPECT_TRUE(log.Contains("\"Rainbow\""));
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip or a fatal failure here keeps the test body from running, so Lay can dereference font
    // without a check.
    if (!fonts.HasFont()) GTEST_SKIP() << fonts.Problem();
    font = fonts.Get(32, false);
    ASSERT_NE(font, nullptr);
  }
  struct Box {
    // Starts inside out, so the first glyph's min and max replace every side. With no glyphs it
    // stays inverted, x0 above x1.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  };
  // Lays the text at scale 1 and returns the box around its glyphs. Each call refills the shared
  // glyphs member, so a test must read glyphs before its next Lay.
  Box Lay(std::string_view text, float w, float h, engine::TextAnchor a) {
    layout.Layout(text, *font, 1.0f, w, h, a, glyphs);
    Box b;
    for (const auto& g : glyphs)
      b = {std::min(b.x0, g.x0), std::min(b.y0, g.y0), std::max(b.x1, g.x1), std::max(b.y1, g.y1)};
    return b;
  }
  app::desktop::FontLibrary fonts{std::filesystem::path(SIGIL_SOURCE_DIR) / "assets" / "fonts"};
  app::desktop::FontAtlas* font = nullptr;
  app::desktop::TextLayout layout;
  std::vector<app::desktop::PlacedGlyph> glyphs;
};

TEST_F(TextLayoutTest, EachAlignmentPutsTheTextAtItsPlaceInTheRect) {
  constexpr float W = 400, H = 200;
  for (int a = 0; a < 9; ++a) {
    SCOPED_TRACE(std::string(engine::EnumNames<engine::TextAnchor>::names[a]));
    const Box b = Lay("Hello", W, H, static_cast<engine::TextAnchor>(a));
    ASSERT_EQ(glyphs.size(), 5u);
    const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
    // The anchors run row by row from the upper left: 5 gives column 2 and row 1, so the text must
    // end past x 395 with its middle within 8 of y 100. Row 0 is the top, where y is largest.
    const int column = a % 3, row = a / 3;
    if (column == 0) {
      EXPECT_LT(b.x0, 5.0f);
    }
    if (column == 1) {
      EXPECT_NEAR(cx, W / 2, 4.0f);
    }
    if (column == 2) {
      EXPECT_GT(b.x1, W - 5.0f);
    }
    if (row == 0) {
      EXPECT_GT(b.y1, H - 12.0f);
    }
    if (row == 1) {
      EXPECT_NEAR(cy, H / 2, 8.0f);
    }
    if (row == 2) {
      EXPECT_LT(b.y0, 12.0f);
    }
    EXPECT_GE(b.x0, -1.0f);
    EXPECT_LE(b.x1, W + 1.0f);
  }
}

TEST_F(TextLayoutTest, LongTextWrapsAtSpacesAndNewlinesBreak) {
  // Text anchored left starts near x 0, so its right edge serves as its width.
  const float oneWord = Lay("three", 1000, 100, engine::TextAnchor::UpperLeft).x1;
  // Room for 2.2 times "three": any one word fits, all five do not.
  const Box wrapped = Lay("one two three four five", oneWord * 2.2f, 400, engine::TextAnchor::UpperLeft);
  EXPECT_LE(wrapped.x1, oneWord * 2.2f + 1);
  EXPECT_GT(wrapped.y1 - wrapped.y0, font->LineHeight() * 1.5f) << "more than one line";
  const Box twoLines = Lay("a\nb", 1000, 400, engine::TextAnchor::UpperLeft);
  // From the top of "a" to the foot of "b" is one line step plus the height of "a". This relies on
  // glyphs still holding this layout, with the newline adding no glyph of its own.
  EXPECT_NEAR(twoLines.y1 - twoLines.y0, font->LineHeight() + (glyphs[0].y1 - glyphs[0].y0), font->LineHeight() * 0.5f);
  EXPECT_LT(std::fabs(glyphs[0].x0 - glyphs[1].x0), 3.0f) << "both lines start at the left";
  // A word wider than the rect stays whole and overflows.
  const Box overflow = Lay("unbreakable", 20, 100, engine::TextAnchor::UpperLeft);
  EXPECT_GT(overflow.x1, 20.0f);
  // Under 1.2 line heights means the word was not broken onto a second line.
  EXPECT_LT(overflow.y1 - overflow.y0, font->LineHeight() * 1.2f);
}

TEST_F(TextLayoutTest, Utf8DecodesAndBrokenBytesStillDraw) {
  Lay("é€", 400, 100, engine::TextAnchor::UpperLeft);
  EXPECT_EQ(glyphs.size(), 2u);  // é from the atlas, € drawn as '?'
  std::vector<std::uint32_t> cps;
  // C3 A9 joins to E9 and E2 82 AC to 20AC. FF can never start a sequence and the last C3 lacks
  // its second byte, so each becomes one FFFD.
  app::desktop::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xFF\xC3", cps);
  EXPECT_EQ(cps, (std::vector<std::uint32_t>{'a', 0xE9, 0x20AC, 0xFFFD, 0xFFFD}));
}

}  // namespace
