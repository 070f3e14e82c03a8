// Shake, vignette and flash for the GL renderer; plain arithmetic, kept out of the passes.
#include "desktop/ScreenEffectsPainter.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace app::desktop {

namespace {
constexpr float kVignetteDepth = 0.22f;  // of the shorter side, from edge to clear
constexpr float kVignetteWash = 0.2f;    // the whole view's tint, of the edge's alpha
constexpr float kFlashMix = 0.85f;
}  // namespace

glm::mat4 Shaken(const glm::mat4& viewProjection, const engine::ScreenEffects* effects, int width, int height) {
  if (!effects || width <= 0 || height <= 0) return viewProjection;
  const engine::Vector2 o = effects->ShakeOffset();
  if (o.x == 0 && o.y == 0) return viewProjection;
  // Clip space spans 2 across each axis; the offset is in screen heights.
  const float aspect = static_cast<float>(height) / static_cast<float>(width);
  const glm::mat4 shift = glm::translate(glm::mat4(1.0f), glm::vec3(2.0f * o.x * aspect, 2.0f * o.y, 0.0f));
  return shift * viewProjection;
}

void PaintVignette(const engine::ScreenEffects* effects, int width, int height, GLuint texture, const UvRect& white,
                   QuadBatch& batch) {
  if (!effects) return;
  const engine::Color c = effects->VignetteColor();
  if (c.a <= 0) return;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float d = std::min(w, h) * kVignetteDepth;
  const glm::vec2 uv{(white.u0 + white.u1) * 0.5f, (white.v0 + white.v1) * 0.5f};
  const glm::vec4 edge{c.r, c.g, c.b, c.a}, clear{c.r, c.g, c.b, 0.0f};
  const glm::vec3 outer[4] = {{0, 0, 0}, {0, h, 0}, {w, h, 0}, {w, 0, 0}};
  const glm::vec3 inner[4] = {{d, d, 0}, {d, h - d, 0}, {w - d, h - d, 0}, {w - d, d, 0}};
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const QuadVertex a{outer[i], uv, edge}, b{outer[j], uv, edge}, ci{inner[i], uv, clear}, cj{inner[j], uv, clear};
    batch.Triangle(texture, a, b, cj);
    batch.Triangle(texture, a, cj, ci);
  }
  const glm::vec2 uvs[4] = {uv, uv, uv, uv};
  batch.Quad(texture, outer, uvs, glm::vec4(c.r, c.g, c.b, c.a * kVignetteWash));
}

glm::vec4 Flashed(const glm::vec4& color, const engine::ScreenEffects* effects, const engine::GameObject& object) {
  if (!effects || !effects->AnyFlash()) return color;
  engine::Color tint;
  const float k = effects->FlashOf(object, tint) * kFlashMix;
  if (k <= 0) return color;
  return glm::vec4(glm::mix(glm::vec3(color), glm::vec3(tint), k), color.a);
}

}  // namespace app::desktop
