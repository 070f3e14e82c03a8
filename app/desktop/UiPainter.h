// Turns the UI system's draw list into textured quads: images with their sprites and fills,
// texts laid out in their rects. Screen canvases come out in screen pixels, world canvases in
// world units, each through its rect's world corners.
// Implements: simple, horizontal, vertical and radial fills, preserved aspect, button tints,
// text glyphs (font atlases uploaded on first use).
#pragma once

#include <GLES3/gl3.h>

#include <span>
#include <vector>

#include "desktop/FontAtlas.h"
#include "desktop/QuadBatch.h"
#include "desktop/SpriteAtlas.h"
#include "desktop/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {
class Image;
class Log;
class Text;
}  // namespace engine

namespace app::desktop {

class UiPainter {
 public:
  UiPainter(SpriteAtlas& sprites, GLuint spriteTexture, FontLibrary& fonts, engine::Log& log);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Adds the items of screen canvases (`screen` true) or of world canvases to `batch`.
  void Paint(std::span<const engine::UiDrawItem> items, bool screen, QuadBatch& batch);

 private:
  struct Frame;  // a rect's local rect and its world corners
  void PaintImage(const engine::Image& image, const Frame& frame, const glm::vec4& color, QuadBatch& batch);
  void PaintText(const engine::Text& text, const Frame& frame, bool screen, QuadBatch& batch);
  GLuint TextureOf(FontAtlas& font);

  SpriteAtlas& mSprites;
  GLuint mSpriteTexture;
  FontLibrary& mFonts;
  engine::Log& mLog;
  bool mFontProblemLogged = false;
  TextLayout mLayout;
  std::vector<PlacedGlyph> mGlyphs;
  std::vector<GLuint> mFontTextures;
};

}  // namespace app::desktop
