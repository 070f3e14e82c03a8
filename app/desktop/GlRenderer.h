// The OpenGL ES 3 renderer: draws one frame of a scene's render, effects and UI models.
// Pass order: sky (or the camera's solid colour) → opaque meshes (figures posed by their
// animators, see FigurePoser) → transparent meshes, far to
// near → sprites, particles and line ribbons → world canvases → debug lines → screen canvases.
// Implements: the passes, the per-frame light and fog uniforms, the main camera's matrices.
#pragma once

#include <GLES3/gl3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/FigurePoser.h"
#include "desktop/FontAtlas.h"
#include "desktop/GlProgram.h"
#include "desktop/PrimitiveMeshes.h"
#include "desktop/QuadBatch.h"
#include "desktop/SpriteAtlas.h"
#include "desktop/UiPainter.h"
#include "desktop/WorldPainter.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiSystem.h"

namespace engine {
class Log;
class MeshRenderer;
class Scene;
class ScreenEffects;
}  // namespace engine

namespace app::desktop {

class GlRenderer {
 public:
  // `fontsFolder`: where a build that ships its fonts keeps them (assets/fonts).
  GlRenderer(engine::Log& log, const std::filesystem::path& fontsFolder);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Needs the GL context current. False, with the reason, when the shaders do not build.
  bool Init(std::string& error);
  // Draws `scene` into the current framebuffer of `width` × `height` pixels.
  void Draw(engine::Scene& scene, int width, int height);

 private:
  struct MeshUniforms {
    GLint model, normalMatrix, viewProjection, color, shading, ambient, directionalCount, lightDirection, lightColor,
        pointCount, pointPosition, pointColor, pointRange, texture, uvRect;
  };
  struct FogUniforms {
    GLint mode, color, params, cameraPos;
  };

  void DrawSky(const engine::SkyMaterial& sky, const glm::mat4& viewProjection);
  void SetFog(const FogUniforms& u, const engine::FogSettings* fog, const glm::vec3& camera);
  void SetLights(engine::Scene& scene, const glm::vec3& ambient);
  void DrawMesh(const engine::MeshRenderer& renderer, const glm::mat4& model);

  engine::Log& mLog;
  SpriteAtlas mSprites;
  FontLibrary mFonts;
  PrimitiveSet mPrimitives;
  std::unique_ptr<UiPainter> mUi;
  std::unique_ptr<WorldPainter> mWorld;
  FigurePoser mPoser;

  GlProgram mMesh, mSky, mQuad;
  MeshUniforms mMeshU{};
  FogUniforms mMeshFog{}, mQuadFog{};
  GLint mSkyInverse = -1, mSkyColors = -1, mSkyCount = -1, mQuadViewProjection = -1, mQuadTexture = -1;
  GLuint mMeshVao = 0, mMeshVbo = 0, mEmptyVao = 0, mSpriteTexture = 0;

  QuadBatch mWorldBatch, mWorldUiBatch, mDebugBatch, mScreenBatch;
  std::vector<engine::UiDrawItem> mUiItems;
  std::vector<MeshDraw> mMeshDraws;
  std::vector<std::pair<float, const MeshDraw*>> mTransparent;
  const engine::SkyMaterial mDefaultSky;  // for scenes without render settings
  bool mCustomMeshLogged = false;
  const engine::ScreenEffects* mEffects = nullptr;  // this frame's, or null
};

}  // namespace app::desktop
