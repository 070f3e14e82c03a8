// A small raster of our own, written with stb_image_write: filled boxes, lines, dots and the
// pixel font, nothing more.
#include "CurvePlot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "PixelFont.h"

namespace app {

namespace {

// Draws a list of level results as a bar and line chart in memory, then saves it as a PNG.
// WriteCurvePlot fixes the layout, maps rates and seconds to pixel rows, and paints back to front
// on one Canvas: labels and grid, then bars, then the time line, then the axes. Lines, boxes and
// glyphs all end in Canvas::Dot, which writes to the shared RGB buffer, so a later shape covers an
// earlier one.
struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb kInk{40, 40, 48}, kGrid{222, 222, 228}, kBand{150, 150, 160}, kNormal{86, 128, 200}, kBoss{204, 72, 60},
    kTutorial{84, 168, 96}, kTime{236, 150, 30};

class Canvas {
 public:
  Canvas(int w, int h) : mW(w), mH(h), mPixels(static_cast<std::size_t>(w * h * 3), 255) {}

  void Dot(int x, int y, Rgb c) {
    // Points off the canvas are dropped here, so shapes may run past an edge without writing
    // outside the buffer.
    if (x < 0 || y < 0 || x >= mW || y >= mH) return;
    std::uint8_t* p = &mPixels[static_cast<std::size_t>((y * mW + x) * 3)];
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
  }
  void Box(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Dot(x, y, c);
  }
  void Line(float x0, float y0, float x1, float y1, Rgb c, int width = 1, int dash = 0) {
    // The extra step keeps each move under one pixel on the longer axis, so no gaps show, and
    // keeps n at 1 when both ends coincide, so t has a divisor.
    const int n = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
    for (int i = 0; i <= n; ++i) {
      // With dash 4, steps 0 to 3 are drawn and 4 to 7 skipped; dash 0 means solid and must be
      // tested before the division.
      if (dash && (i / dash) % 2) continue;
      const float t = static_cast<float>(i) / static_cast<float>(n);
      const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
                y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
      // An even width leans up and left: width 2 covers x - 1 and x, width 3 covers x - 1 to x +
      // 1.
      Box(x - width / 2, y - width / 2, x + (width - 1) / 2, y + (width - 1) / 2, c);
    }
  }
  // Text with its top left at (x, y), `scale` pixels per font pixel; returns the width drawn.
  int Text(int x, int y, const std::string& text, Rgb c, int scale = 2) {
    int at = x;
    for (char ch : text) {
      if (const std::uint8_t* rows = PixelGlyph(ch))
        for (int r = 0; r < 5; ++r)
          for (int b = 0; b < 3; ++b)
            if (rows[r] & (4 >> b))
              Box(at + b * scale, y + r * scale, at + b * scale + scale - 1, y + r * scale + scale - 1, c);
      // Three glyph columns and one of gap. A character without a glyph still advances, which
      // keeps the returned width equal to TextWidth.
      at += 4 * scale;
    }
    return at - x;
  }
  static int TextWidth(const std::string& text, int scale = 2) { return static_cast<int>(text.size()) * 4 * scale; }
  bool Write(const std::string& file) const {
    return stbi_write_png(file.c_str(), mW, mH, 3, mPixels.data(), mW * 3) != 0;
  }

 private:
  int mW, mH;
  std::vector<std::uint8_t> mPixels;
};

}  // namespace

bool WriteCurvePlot(const std::vector<LevelCurve>& levels, const std::string& file, std::string& error) {
  constexpr int kW = 1000, kH = 520, kLeft = 70, kRight = 70, kTop = 70, kBottom = 60;
  Canvas c(kW, kH);
  const float plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
  const float bottom = kH - kBottom;
  const int n = std::max<int>(1, static_cast<int>(levels.size()));
  const float step = plotW / static_cast<float>(n);
  // Starting from 1 keeps timeTop at 30 or more, so timeY can divide by it even without levels; a
  // longest mean of 47 s gives 60.
  double longest = 1;
  for (const LevelCurve& l : levels) longest = std::max(longest, l.MeanSeconds());
  const double timeTop = std::ceil(longest / 30) * 30;
  // Rows grow downwards, so heights are taken off the bottom: with bottom 460 and plotH 390, a
  // rate of 0.6 lands on row 226.
  auto rateY = [&](double rate) { return bottom - static_cast<float>(rate) * plotH; };
  auto timeY = [&](double s) { return bottom - static_cast<float>(s / timeTop) * plotH; };

  c.Text(kLeft, 14, "SIGILCAST: THE CASUAL BOT OVER EVERY LEVEL", kInk, 3);
  int x = kLeft;
  // Captures x by reference, so each entry pushes the next one right: WIN RATE is 64 pixels wide
  // and moves x by 18 + 64 + 24 = 106.
  auto legend = [&](Rgb colour, const std::string& what) {
    c.Box(x, 44, x + 11, 55, colour);
    x += 18 + c.Text(x + 18, 45, what, kInk) + 24;
  };
  legend(kNormal, "WIN RATE");
  legend(kBoss, "BOSS");
  legend(kTutorial, "TUTORIAL");
  c.Line(static_cast<float>(x), 50, static_cast<float>(x + 24), 50, kTime, 3);
  x += 32 + c.Text(x + 32, 45, "MEAN TIME (S, RIGHT)", kInk) + 24;
  c.Line(static_cast<float>(x), 50, static_cast<float>(x + 24), 50, kBand, 1, 4);
  c.Text(x + 32, 45, "60% AND 95%", kInk);

  for (int p = 0; p <= 100; p += 25) {
    const float y = rateY(p / 100.0);
    c.Line(kLeft, y, kLeft + plotW, y, kGrid);
    const std::string label = std::to_string(p) + "%";
    c.Text(kLeft - 10 - Canvas::TextWidth(label), static_cast<int>(y) - 5, label, kInk);
    const std::string seconds = std::to_string(static_cast<int>(timeTop * p / 100));
    c.Text(kLeft + static_cast<int>(plotW) + 10, static_cast<int>(y) - 5, seconds, kTime);
  }
  for (double band : {0.6, 0.95}) c.Line(kLeft, rateY(band), kLeft + plotW, rateY(band), kBand, 1, 5);

  std::vector<std::pair<float, float>> times;
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    const LevelCurve& l = levels[static_cast<std::size_t>(i)];
    // The bar takes the middle 60% of its slot; 30 levels give slots of about 28.7 pixels and bars
    // of about 17.
    const float x0 = kLeft + step * static_cast<float>(i) + step * 0.2f, x1 = x0 + step * 0.6f;
    const Rgb colour = l.boss ? kBoss : l.tutorial ? kTutorial : kNormal;
    c.Box(static_cast<int>(x0), static_cast<int>(rateY(l.WinRate())), static_cast<int>(x1), static_cast<int>(bottom),
          colour);
    const std::string number = std::to_string(l.shownLevel);
    const int mid = static_cast<int>((x0 + x1) / 2);
    // The 1 makes up for half of the blank gap that TextWidth counts after the last digit.
    c.Text(mid - Canvas::TextWidth(number) / 2 + 1, static_cast<int>(bottom) + 8, number, kInk);
    times.emplace_back(static_cast<float>(mid), timeY(l.MeanSeconds()));
  }
  // Starts at the second point, so a single level gets a marker but no line.
  for (std::size_t i = 1; i < times.size(); ++i)
    c.Line(times[i - 1].first, times[i - 1].second, times[i].first, times[i].second, kTime, 3);
  for (const auto& [tx, ty] : times)
    c.Box(static_cast<int>(tx) - 3, static_cast<int>(ty) - 3, static_cast<int>(tx) + 3, static_cast<int>(ty) + 3,
          kTime);
  c.Line(kLeft, bottom, kLeft + plotW, bottom, kInk, 2);
  c.Line(kLeft, bottom, kLeft, static_cast<float>(kTop), kInk, 2);
  c.Text(kLeft + static_cast<int>(plotW / 2) - Canvas::TextWidth("LEVEL") / 2, kH - 24, "LEVEL", kInk);

  if (!c.Write(file)) {
    error = file + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace app
