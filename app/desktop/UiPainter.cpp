// UI geometry. Every point is placed in the rect's local frame and carried to the world by its
// four corners, so screen canvases, world canvases and turned rects all go the same way.
// Radial fills are cut exactly: the sweep's fan gets a point at every rect corner it passes.
#include "desktop/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "desktop/GlTexture.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app::desktop {

struct UiPainter::Frame {
  engine::UiRect rect;             // local
  std::array<glm::vec3, 4> world;  // bottom left, top left, top right, bottom right

  glm::vec3 At(glm::vec2 local) const {
    const float u = rect.size.x != 0 ? (local.x - rect.min.x) / rect.size.x : 0.0f;
    const float v = rect.size.y != 0 ? (local.y - rect.min.y) / rect.size.y : 0.0f;
    return world[0] + (world[3] - world[0]) * u + (world[1] - world[0]) * v;
  }
};

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kWorldTextPixels = 48;  // world canvases are small on screen: one modest size

glm::vec2 UvAt(const UvRect& sprite, const engine::UiRect& rect, glm::vec2 p) {
  const float fu = rect.size.x != 0 ? (p.x - rect.min.x) / rect.size.x : 0.0f;
  const float fv = rect.size.y != 0 ? (p.y - rect.min.y) / rect.size.y : 0.0f;
  return {sprite.u0 + (sprite.u1 - sprite.u0) * fu, sprite.v0 + (sprite.v1 - sprite.v0) * fv};
}

// Pressed buttons darken and disabled ones fade, on the graphics of the button's own object.
glm::vec4 Tint(const engine::Graphic& g) {
  glm::vec4 c = g.GetColor();
  if (const auto* b = g.GetGameObject().GetComponent<engine::Button>()) {
    if (!b->IsInteractable())
      c *= glm::vec4(0.78f, 0.78f, 0.78f, 0.5f);
    else if (b->IsPressed())
      c *= glm::vec4(0.78f, 0.78f, 0.78f, 1.0f);
  }
  return c;
}

}  // namespace

UiPainter::UiPainter(SpriteAtlas& sprites, GLuint spriteTexture, FontLibrary& fonts, engine::Log& log)
    : mSprites(sprites), mSpriteTexture(spriteTexture), mFonts(fonts), mLog(log) {
  mGlyphs.reserve(256);
}

UiPainter::~UiPainter() {
  if (!mFontTextures.empty()) glDeleteTextures(static_cast<GLsizei>(mFontTextures.size()), mFontTextures.data());
}

// After the text's layout, which drew any glyph it met for the first time: the rows those glyphs
// changed go to the texture again before the batch draws.
GLuint UiPainter::TextureOf(FontAtlas& font) {
  const auto [first, end] = font.TakeChangedRows();
  if (!font.texture) {
    font.texture = UploadRgbaTexture(font.Width(), font.Height(), font.Pixels());
    mFontTextures.push_back(font.texture);
  } else if (first < end) {
    glBindTexture(GL_TEXTURE_2D, font.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, font.Width(), end - first, GL_RGBA, GL_UNSIGNED_BYTE,
                    font.Pixels() + static_cast<std::size_t>(first) * font.Width() * 4);
  }
  return font.texture;
}

void UiPainter::Paint(std::span<const engine::UiDrawItem> items, bool screen, QuadBatch& batch) {
  for (const engine::UiDrawItem& item : items) {
    if (item.canvas->IsScreenSpace() != screen) continue;
    const auto corners = item.rect->GetWorldCorners();
    const Frame frame{item.rect->GetRect(), {corners[0], corners[1], corners[2], corners[3]}};
    if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
      const glm::vec4 color = Tint(*image);
      if (color.a > 0.0f) PaintImage(*image, frame, color, batch);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
      if (!text->GetText().empty() && text->GetColor().a > 0.0f) PaintText(*text, frame, screen, batch);
    }
  }
}

void UiPainter::PaintImage(const engine::Image& image, const Frame& frame, const glm::vec4& color, QuadBatch& batch) {
  const UvRect sprite = mSprites.Find(image.GetSprite().name, &mLog);
  engine::UiRect rect = frame.rect;
  if (image.IsPreserveAspect()) {  // our sprites are square: the largest square, centred
    const float side = std::min(rect.size.x, rect.size.y);
    rect.min += (rect.size - glm::vec2(side)) * 0.5f;
    rect.size = glm::vec2(side);
  }
  const bool radial =
      image.GetType() == engine::ImageType::Filled && image.GetFillMethod() == engine::FillMethod::Radial;
  if (!radial) {
    const engine::Image::FilledArea area = image.GetFilledArea(rect);
    if (area.rect.size.x <= 0 || area.rect.size.y <= 0) return;
    const glm::vec2 lo = area.rect.min, hi = area.rect.Max();
    const glm::vec3 p[4] = {frame.At(lo), frame.At({lo.x, hi.y}), frame.At(hi), frame.At({hi.x, lo.y})};
    const glm::vec2 uv[4] = {UvAt(sprite, rect, lo), UvAt(sprite, rect, {lo.x, hi.y}), UvAt(sprite, rect, hi),
                             UvAt(sprite, rect, {hi.x, lo.y})};
    batch.Quad(mSpriteTexture, p, uv, color);
    return;
  }

  const float amount = image.GetFillAmount();
  if (amount <= 0.0f) return;
  const glm::vec2 centre = rect.Center(), half = rect.size * 0.5f;
  const int origin = std::clamp(image.GetFillOrigin(), 0, 3);
  const float start = (-0.5f + 0.5f * static_cast<float>(origin)) * kPi;  // bottom, right, top, left
  const float sign = image.IsFillClockwise() ? -1.0f : 1.0f;              // y up: clockwise turns negative
  const float sweep = amount * 2 * kPi;
  // Angles along the sweep (0..sweep) at which the fan must have a point: ends and corners.
  float stops[6];
  int count = 0;
  stops[count++] = 0;
  const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x), std::atan2(-half.y, -half.x),
                                 std::atan2(-half.y, half.x)};
  for (float a : cornerAngles) {
    float along = std::fmod((a - start) * sign + 4 * kPi, 2 * kPi);
    if (along > 1e-5f && along < sweep - 1e-5f) stops[count++] = along;
  }
  std::sort(stops + 1, stops + count);
  stops[count++] = sweep;
  auto edgePoint = [&](float along) {
    const float a = start + sign * along;
    const glm::vec2 d(std::cos(a), std::sin(a));
    const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
    return centre + d * std::min(tx, ty);
  };
  const QuadVertex c{frame.At(centre), UvAt(sprite, rect, centre), color};
  for (int i = 0; i + 1 < count; ++i) {
    const glm::vec2 a = edgePoint(stops[i]), b = edgePoint(stops[i + 1]);
    batch.Triangle(mSpriteTexture, c, {frame.At(a), UvAt(sprite, rect, a), color},
                   {frame.At(b), UvAt(sprite, rect, b), color});
  }
}

void UiPainter::PaintText(const engine::Text& text, const Frame& frame, bool screen, QuadBatch& batch) {
  if (!mFonts.HasFont()) {
    if (!mFontProblemLogged) mLog.Write("texts are not drawn: " + mFonts.Problem());
    mFontProblemLogged = true;
    return;
  }
  const float fontSize = static_cast<float>(std::max(1, text.GetFontSize()));
  // Screen pixels per local unit, from the rect's height on screen.
  const float unitsHigh = frame.rect.size.y;
  const float pixelsPerUnit = unitsHigh > 0 ? glm::length(frame.world[1] - frame.world[0]) / unitsHigh : 1.0f;
  const int wanted = screen ? static_cast<int>(std::lround(fontSize * pixelsPerUnit)) : kWorldTextPixels;
  FontAtlas* font = mFonts.Get(wanted, text.IsBold());
  if (!font) return;
  const float scale = fontSize / static_cast<float>(font->PixelHeight());  // local units per atlas pixel
  mLayout.Layout(text.GetText(), *font, scale, frame.rect.size.x, frame.rect.size.y, text.GetAlignment(), mGlyphs);
  const GLuint texture = TextureOf(*font);
  const glm::vec4 color = text.GetColor();
  const glm::vec2 o = frame.rect.min;
  for (const PlacedGlyph& g : mGlyphs) {
    const glm::vec3 p[4] = {frame.At(o + glm::vec2(g.x0, g.y0)), frame.At(o + glm::vec2(g.x0, g.y1)),
                            frame.At(o + glm::vec2(g.x1, g.y1)), frame.At(o + glm::vec2(g.x1, g.y0))};
    const glm::vec2 uv[4] = {{g.u0, g.v0}, {g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}};
    batch.Quad(texture, p, uv, color);
  }
}

}  // namespace app::desktop
