// The flat things of the 3D world, built as camera-aware quads each frame: sprite renderers
// (in their plane or as billboards), particles (camera-facing soft dots), line renderers
// (ribbons turned to the camera) and debug lines.
// Implements: geometry for QuadBatch from the render and effects models.
#pragma once

#include <GLES3/gl3.h>

#include <glm/glm.hpp>

#include "desktop/QuadBatch.h"
#include "desktop/SpriteAtlas.h"

namespace engine {
class Log;
class Scene;
}  // namespace engine

namespace app::desktop {

struct CameraBasis {
  glm::vec3 position{0.0f};
  glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
};

class WorldPainter {
 public:
  WorldPainter(SpriteAtlas& sprites, GLuint spriteTexture, engine::Log& log)
      : mSprites(sprites), mTexture(spriteTexture), mLog(log) {}

  void Sprites(engine::Scene& scene, const CameraBasis& camera, QuadBatch& batch);
  void Particles(engine::Scene& scene, const CameraBasis& camera, QuadBatch& batch);
  void Lines(engine::Scene& scene, const CameraBasis& camera, QuadBatch& batch);
  void DebugLines(engine::Scene& scene, QuadBatch& batch);

 private:
  SpriteAtlas& mSprites;
  GLuint mTexture;
  engine::Log& mLog;
};

}  // namespace app::desktop
