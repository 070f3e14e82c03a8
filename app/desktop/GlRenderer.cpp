// Drawing a frame. The render model's camera already gives GL clip space (its projection turns
// our +z forward into GL's -z) and keeps x right and y up, so our meshes, which turn clockwise
// seen from outside, stay clockwise on screen: front faces are the clockwise ones.
#include "desktop/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "desktop/FogPacking.h"
#include "desktop/GlTexture.h"
#include "desktop/ScreenEffectsPainter.h"
#include "desktop/Shaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenEffects.h"
#include "engine/services/Log.h"

namespace app::desktop {

namespace {

// Draws one scene per call of Draw, in a fixed order: opaque meshes, sky, transparent meshes, flat
// things in the world, world canvases, debug lines, then the vignette and screen canvases. Init
// must have succeeded first, since it builds the programs, buffers and painters that Draw uses
// unchecked. The passes share the GL state, so each one sets what it needs and relies on what the
// pass before left bound. Fogged quad programs are built at first use or ahead of need, one a
// frame, and a failed one falls back to the unfogged program.
constexpr glm::vec4 kNoCameraColor{0.05f, 0.05f, 0.07f, 1.0f};

// The result is also a slot number less one: -1 for no fog leads to slot 0 of mQuads, mode 0 to
// slot 1, and so on.
int FogModeIndex(const engine::FogSettings* fog) {
  if (!fog || !fog->enabled) return -1;
  return static_cast<int>(fog->mode);
}

}  // namespace

GlRenderer::GlRenderer(engine::Log& log, const std::filesystem::path& fontsFolder)
    : mLog(log), mFonts(fontsFolder), mPrimitives(BuildPrimitiveSet()), mMeshPrograms(log) {
  mUiItems.reserve(256);
  mOpaque.reserve(512);
  mTransparent.reserve(64);
  mMeshDraws.reserve(512);
}

// Deleting GL objects needs the context they were made in to be current still. The UI painter goes
// first because it was handed the sprite texture deleted below.
GlRenderer::~GlRenderer() {
  mUi.reset();
  if (mMeshVbo) glDeleteBuffers(1, &mMeshVbo);
  if (mMeshVao) glDeleteVertexArrays(1, &mMeshVao);
  if (mEmptyVao) glDeleteVertexArrays(1, &mEmptyVao);
  if (mSpriteTexture) glDeleteTextures(1, &mSpriteTexture);
}

// Only the sky and the unfogged quad can make this fail. The quad has to exist from here on,
// because Quad falls back to it without a check.
bool GlRenderer::Init(std::string& error) {
  if (!mSky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error) || !BuildQuad(-1, error)) return false;
  mSkyInverse = mSky.Uniform("uInverseViewProjection");
  mSkyCamera = mSky.Uniform("uCameraPos");
  mSkyColors = mSky.Uniform("uSky");
  mSkyCount = mSky.Uniform("uSkyCount");

  glGenVertexArrays(1, &mMeshVao);
  glGenBuffers(1, &mMeshVbo);
  // The vertex array records the attribute pointers together with the buffer bound at the time, so
  // both are bound before the pointers are set, and DrawMesh later needs only the vertex array.
  glBindVertexArray(mMeshVao);
  glBindBuffer(GL_ARRAY_BUFFER, mMeshVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mPrimitives.vertices.size() * sizeof(MeshVertex)),
               mPrimitives.vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
  glGenVertexArrays(1, &mEmptyVao);

  // The upload comes before the painters, which are given the texture's id when they are built.
  mSpriteTexture = UploadRgbaTexture(SpriteAtlas::kSize, SpriteAtlas::kSize, mSprites.Pixels().data());
  mUi = std::make_unique<UiPainter>(mSprites, mSpriteTexture, mFonts, mLog);
  mWorld = std::make_unique<WorldPainter>(mSprites, mSpriteTexture, mLog);
  if (!mFonts.HasFont()) mLog.Write("texts are not drawn: " + mFonts.Problem());
  return true;
}

void GlRenderer::DrawSky(const engine::SkyMaterial& sky, const glm::mat4& viewProjection, const glm::vec3& camera) {
  std::array<glm::vec4, shaders::kMaxSkyColors> colors{};
  colors[0] = {0.0f, 0.0f, 0.0f, 1.0f};  // a sky without colours is black
  // Colours beyond the shader's array are dropped.
  const int count = static_cast<int>(std::min<std::size_t>(sky.colors.size(), colors.size()));
  for (int i = 0; i < count; ++i) colors[static_cast<std::size_t>(i)] = sky.colors[static_cast<std::size_t>(i)];
  mSky.Use();
  glUniformMatrix4fv(mSkyInverse, 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
  glUniform3fv(mSkyCamera, 1, glm::value_ptr(camera));
  glUniform4fv(mSkyColors, shaders::kMaxSkyColors, glm::value_ptr(colors[0]));
  // An empty sky gives a count of 0, sent as 1 so that the black in slot 0 is used.
  glUniform1i(mSkyCount, std::max(count, 1));
  // At the far plane, behind every mesh already drawn.
  glEnable(GL_DEPTH_TEST);
  // The cleared depth is the far plane's own, so a strict less-than test would reject the sky
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // The sky's three vertices carry no attributes, so the vertex array bound for them has none
  // enabled.
  glBindVertexArray(mEmptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

bool GlRenderer::BuildQuad(int fogMode, std::string& error) {
  QuadProgram& q = mQuads[static_cast<std::size_t>(fogMode + 1)];
  const shaders::Sources s = shaders::Quad({false, false, fogMode});
  if (!q.program.Build("quad", s.vertex.c_str(), s.fragment.c_str(), error)) return false;
  q.viewProjection = q.program.Uniform("uViewProjection");
  q.texture = q.program.Uniform("uTexture");
  q.fog = q.program.Uniform("uFog");
  q.fogColor = q.program.Uniform("uFogColor");
  q.camera = q.program.Uniform("uCameraPos");
  q.built = true;
  return true;
}

// Builds a fog mode's program the first time it is asked for. The failed flag keeps a broken one
// from being compiled and logged again every frame.
const GlRenderer::QuadProgram& GlRenderer::Quad(int fogMode) {
  QuadProgram& q = mQuads[static_cast<std::size_t>(fogMode + 1)];
  if (!q.built && !q.failed) {
    std::string error;
    if (!BuildQuad(fogMode, error)) {
      q.failed = true;
      mLog.Write("sprites in fog are drawn without it: " + error);
    }
  }
  return q.built ? q : mQuads[0];
}

void GlRenderer::PrepareAhead() {
  // The first frame is the menu the player waits for: it builds only what it draws with. Then, one
  // a frame, what Init once built for every scene: the fogged quads, and the meshes of a level
  // without fog.
  const int fogModes = static_cast<int>(mQuads.size()) - 1;
  // With four slots, for example, fogModes is 3: the first call builds nothing, the second to
  // fourth build modes 0 to 2, the fifth prepares the mesh program, and later calls return here
  // with the counter at 5.
  if (mFramesDrawn > fogModes + 1) return;  // all built: the count stops here
  const int step = mFramesDrawn++;
  if (step == 0) return;
  if (step <= fogModes)
    Quad(step - 1);
  else
    mMeshPrograms.Prepare({});
}

void GlRenderer::UseQuad(const engine::FogSettings* fog, const glm::mat4& viewProjection, const glm::vec3& camera) {
  int mode = FogModeIndex(fog);
  const QuadProgram& q = Quad(mode);
  // Quad may have handed back the unfogged program for a fogged mode; the mode then drops to -1 so
  // that no fog values are sent to it.
  if (&q == &mQuads[0]) mode = -1;
  q.program.Use();
  glUniformMatrix4fv(q.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1i(q.texture, 0);
  if (mode >= 0) {
    glUniform4fv(q.fog, 1, glm::value_ptr(PackFog(fog)));
    glUniform4fv(q.fogColor, 1, glm::value_ptr(fog->color));
    glUniform3fv(q.camera, 1, glm::value_ptr(camera));
  }
}

// Lights are taken in the render system's order, and those past the shader's limit for their type
// are left out. Without a render system both counts stay as they were.
void GlRenderer::CollectLights(engine::Scene& scene, MeshFrame& f) {
  const auto* render = scene.FindSystem<engine::RenderSystem>();
  if (!render) return;
  for (const engine::Light* l : render->Lights()) {
    const glm::vec3 c = glm::vec3(l->GetColor()) * l->GetIntensity();
    if (l->GetType() == engine::LightType::Directional && f.directionalCount < shaders::kMaxDirectionalLights) {
      f.directions[static_cast<std::size_t>(f.directionalCount)] = l->GetDirection();
      f.directionColors[static_cast<std::size_t>(f.directionalCount++)] = c;
    } else if (l->GetType() == engine::LightType::Point && f.pointCount < shaders::kMaxPointLights) {
      f.points[static_cast<std::size_t>(f.pointCount)] = l->GetTransform().GetPosition();
      f.ranges[static_cast<std::size_t>(f.pointCount)] = l->GetRange();
      f.pointColors[static_cast<std::size_t>(f.pointCount++)] = c;
    }
  }
}

// Relies on Draw having bound the mesh vertex array and the sprite texture and having called
// BeginFrame. Only the first material is used.
void GlRenderer::DrawMesh(const engine::MeshRenderer& r, const glm::mat4& model) {
  if (r.GetMaterials().empty()) return;
  const engine::Material& material = r.GetMaterial(0);
  // The flag belongs to the renderer, so only the first custom mesh met is named in the log.
  if (r.GetMesh() == engine::MeshShape::Custom && !mCustomMeshLogged) {
    mLog.Write("mesh \"" + r.GetMeshName() + "\" is not one the desktop front end has; drawn as a box");
    mCustomMeshLogged = true;
  }
  const MeshDrawUniforms* u = mMeshPrograms.Use(material.texture.IsSet());
  if (!u) return;
  // Normals need the inverse transpose to stay at right angles to a surface scaled unevenly: a
  // scale of 2 along x halves a normal's x instead of doubling it. The length changes too.
  const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
  glUniformMatrix4fv(u->model, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(u->normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4fv(u->color, 1, glm::value_ptr(Flashed(material.color, mEffects, r.GetGameObject())));
  // Every other mode gets 0, Transparent included; its blending comes from the state Draw sets
  // around that pass.
  const int shading = material.shading == engine::ShadingMode::Unlit      ? 1
                      : material.shading == engine::ShadingMode::Emissive ? 2
                                                                          : 0;
  glUniform1i(u->shading, shading);
  if (material.texture.IsSet()) {
    const UvRect uv = mSprites.Find(material.texture.name, &mLog);
    glUniform4f(u->uvRect, uv.u0, uv.v0, uv.u1, uv.v1);
  }
  const PrimitiveSet::Range& range = mPrimitives.Of(r.GetMesh());
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(range.first), static_cast<GLsizei>(range.count));
}

void GlRenderer::Draw(engine::Scene& scene, int width, int height) {
  glViewport(0, 0, width, height);
  // glClear leaves the depth buffer alone while depth writes are off, so they are turned on before
  // it.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);

  const auto* settings = scene.FindSystem<engine::RenderSettings>();
  const engine::FogSettings* fog = settings ? &settings->GetFogSettings() : nullptr;
  engine::Camera* camera = engine::Camera::Main(scene);
  // Looked up afresh each frame, before the shake, the mesh flashes and the vignette read it. It
  // may be null.
  mEffects = scene.FindSystem<engine::ScreenEffects>();

  glm::vec4 clear = kNoCameraColor;
  // A skybox camera also clears to the fallback colour, which the sky then covers.
  if (camera && camera->GetClearFlags() == engine::CameraClearFlags::SolidColor) clear = camera->GetBackgroundColor();
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (camera) {
    // A shake moves the picture, never the camera the game knows.
    const glm::mat4 viewProjection =
        Shaken(camera->ProjectionMatrix() * camera->WorldToCameraMatrix(), mEffects, width, height);
    const engine::Transform& ct = camera->GetTransform();
    const CameraBasis basis{ct.GetPosition(), ct.Right(), ct.Up(), ct.Forward()};
    // Meshes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glBindTexture(GL_TEXTURE_2D, mSpriteTexture);
    MeshFrame frame;
    frame.viewProjection = viewProjection;
    frame.camera = basis.position;
    frame.ambient = settings ? glm::vec3(settings->GetAmbientLight()) : glm::vec3(0.35f, 0.35f, 0.4f);
    frame.fogMode = FogModeIndex(fog);
    frame.fog = PackFog(fog);
    if (fog) frame.fogColor = fog->color;
    CollectLights(scene, frame);
    mMeshPrograms.BeginFrame(frame);
    glBindVertexArray(mMeshVao);
    mOpaque.clear();
    mTransparent.clear();
    mPoser.Collect(scene, mMeshDraws);
    for (const MeshDraw& d : mMeshDraws) {
      const engine::MeshRenderer& r = *d.renderer;
      // A renderer without materials counts as opaque here, and DrawMesh skips it. Both lists hold
      // pointers into mMeshDraws, which must not change until the transparent pass is done.
      const bool transparent =
          !r.GetMaterials().empty() && r.GetMaterial(0).shading == engine::ShadingMode::Transparent;
      (transparent ? mTransparent : mOpaque).emplace_back(glm::distance(glm::vec3(d.model[3]), basis.position), &d);
    }
    // Meshes at one distance keep the draw list's order (their places in it break the tie), and
    // the sort allocates nothing, as a stable sort would.
    std::sort(mOpaque.begin(), mOpaque.end(), [](const auto& a, const auto& b) {
      return a.first < b.first || (a.first == b.first && a.second < b.second);
    });
    // Nearest first, so the depth test can reject hidden pixels of the meshes behind.
    for (const auto& [distance, d] : mOpaque) DrawMesh(*d->renderer, d->model);
    // After the opaque meshes the sky fills only the pixels they left open, and before the
    // transparent ones so that they blend over it.
    if (camera->GetClearFlags() == engine::CameraClearFlags::Skybox) {
      DrawSky(settings ? settings->GetSkybox() : mDefaultSky, viewProjection, basis.position);
      // DrawSky unbinds the vertex array and turns culling off; the transparent meshes need both
      // back.
      glBindVertexArray(mMeshVao);
      glEnable(GL_CULL_FACE);
    }
    if (!mTransparent.empty()) {
      // Farthest first, because each blended mesh mixes with what is already behind it.
      std::sort(mTransparent.begin(), mTransparent.end(),
                [](const auto& a, const auto& b) { return a.first > b.first; });
      glEnable(GL_BLEND);
      // Alpha has its own factors so the picture stays opaque: a source alpha of 0.5 over 1 gives
      // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      for (const auto& [distance, d] : mTransparent) DrawMesh(*d->renderer, d->model);
    }
    glBindVertexArray(0);

    // Flat things in the world: blended, tested against the meshes, writing no depth.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    UseQuad(fog, viewProjection, basis.position);
    mWorldBatch.Clear();
    mWorld->Sprites(scene, basis, mWorldBatch);
    mWorld->Lines(scene, basis, mWorldBatch);
    mWorld->Particles(scene, basis, mWorldBatch);
    mWorldBatch.Draw();

    // World canvases take no fog but are still depth tested, so meshes can hide them.
    UseQuad(nullptr, viewProjection, basis.position);
    mUiItems.clear();
    // Collected once a frame and painted twice: the world canvases here, the screen canvases at
    // the end.
    if (auto* ui = scene.FindSystem<engine::UiSystem>()) ui->CollectDrawList(mUiItems);
    mWorldUiBatch.Clear();
    mUi->Paint(mUiItems, false, mWorldUiBatch);
    mWorldUiBatch.Draw();

    // Without the depth test, debug lines show through everything in the world.
    glDisable(GL_DEPTH_TEST);
    mDebugBatch.Clear();
    mWorld->DebugLines(scene, mDebugBatch);
    mDebugBatch.Draw();
  } else {
    // Screen canvases are drawn without a camera too, so their list is still needed.
    mUiItems.clear();
    if (auto* ui = scene.FindSystem<engine::UiSystem>()) ui->CollectDrawList(mUiItems);
  }

  // Screen canvases: pixels, origin bottom left.
  glDisable(GL_DEPTH_TEST);
  // Set again in full, since a frame without a camera skipped the passes above.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
  UseQuad(nullptr, pixels, glm::vec3(0.0f));
  mScreenBatch.Clear();
  // Goes into the batch before the canvases, so the interface lies over the darkened edges.
  PaintVignette(mEffects, width, height, mSpriteTexture, mSprites.White(), mScreenBatch);
  mUi->Paint(mUiItems, true, mScreenBatch);
  mScreenBatch.Draw();
  glDepthMask(GL_TRUE);
  PrepareAhead();
}

}  // namespace app::desktop
