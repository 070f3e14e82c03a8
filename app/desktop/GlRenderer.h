// The OpenGL ES 3 renderer: draws one frame of a scene's render, effects and UI models.
// Pass order: the camera's solid colour → opaque meshes, near to far (figures posed by their
// animators, see FigurePoser) → the sky where no mesh is → transparent meshes, far to
// near → sprites, particles and line ribbons → world canvases → debug lines → screen canvases.
// Near to far and the sky after them let the depth test skip pixels that would be shaded
// only to be covered, which is most of a software rasterizer's work.
// Implements: the passes, the per-frame light and fog uniforms, the main camera's matrices.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/FigurePoser.h"
#include "desktop/FontAtlas.h"
#include "desktop/GlProgram.h"
#include "desktop/MeshPrograms.h"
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

  // Needs the GL context current. False, with the reason, when the shaders do not build. Only
  // the sky and the plain quads are built here (every frame uses them, so a driver that cannot
  // take our shaders is said at start); the rest is built when a frame first needs it, and the
  // variants a later level may need are built one a frame after the first frame.
  bool Init(std::string& error);
  // Draws `scene` into the current framebuffer of `width` × `height` pixels.
  void Draw(engine::Scene& scene, int width, int height);

 private:
  // The quad program for one fog mode (none for UI).
  struct QuadProgram {
    GlProgram program;
    GLint viewProjection = -1, texture = -1, fog = -1, fogColor = -1, camera = -1;
    bool built = false, failed = false;
  };

  bool BuildQuad(int fogMode, std::string& error);
  // The quad program for a fog mode, built now if it is new; the plain one when it cannot be.
  const QuadProgram& Quad(int fogMode);
  // After the first frame: builds one program a frame that a later scene may need, so that no
  // frame pays for them all and the first frame pays for none.
  void PrepareAhead();

  void DrawSky(const engine::SkyMaterial& sky, const glm::mat4& viewProjection, const glm::vec3& camera);
  void UseQuad(const engine::FogSettings* fog, const glm::mat4& viewProjection, const glm::vec3& camera);
  void CollectLights(engine::Scene& scene, MeshFrame& frame);
  void DrawMesh(const engine::MeshRenderer& renderer, const glm::mat4& model);

  engine::Log& mLog;
  SpriteAtlas mSprites;
  FontLibrary mFonts;
  PrimitiveSet mPrimitives;
  std::unique_ptr<UiPainter> mUi;
  std::unique_ptr<WorldPainter> mWorld;
  FigurePoser mPoser;

  MeshPrograms mMeshPrograms;
  GlProgram mSky;
  std::array<QuadProgram, 4> mQuads;  // by fog mode + 1
  GLint mSkyInverse = -1, mSkyCamera = -1, mSkyColors = -1, mSkyCount = -1;
  GLuint mMeshVao = 0, mMeshVbo = 0, mEmptyVao = 0, mSpriteTexture = 0;

  QuadBatch mWorldBatch, mWorldUiBatch, mDebugBatch, mScreenBatch;
  std::vector<engine::UiDrawItem> mUiItems;
  std::vector<MeshDraw> mMeshDraws;
  std::vector<std::pair<float, const MeshDraw*>> mOpaque, mTransparent;
  const engine::SkyMaterial mDefaultSky;  // for scenes without render settings
  bool mCustomMeshLogged = false;
  int mFramesDrawn = 0;                             // counted only until the programs built ahead are done
  const engine::ScreenEffects* mEffects = nullptr;  // this frame's, or null
};

}  // namespace app::desktop
