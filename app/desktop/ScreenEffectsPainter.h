// The scene's screen effects as the window draws them: the shake as a shift of the whole world
// view in clip space (game transforms stay put), the vignette as a frame of gradient quads under
// the screen canvases, and object flashes as a blend of the mesh colour toward the flash's.
#pragma once

#include <GLES3/gl3.h>

#include <glm/glm.hpp>

#include "desktop/QuadBatch.h"
#include "desktop/SpriteAtlas.h"
#include "engine/render/ScreenEffects.h"

namespace engine {
class GameObject;
}

namespace app::desktop {

// `viewProjection` moved by the shake's offset (fractions of the screen's height).
glm::mat4 Shaken(const glm::mat4& viewProjection, const engine::ScreenEffects* effects, int width, int height);
// Adds the vignette, if one shows, in screen pixels.
void PaintVignette(const engine::ScreenEffects* effects, int width, int height, GLuint texture, const UvRect& white,
                   QuadBatch& batch);
// The mesh colour with the object's flash, if any, blended in; alpha kept.
glm::vec4 Flashed(const glm::vec4& color, const engine::ScreenEffects* effects, const engine::GameObject& object);

}  // namespace app::desktop
