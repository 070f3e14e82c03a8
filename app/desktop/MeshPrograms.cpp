// Variants are keyed by their three features; a scene usually needs one or two of them.
#include "desktop/MeshPrograms.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/services/Log.h"

namespace app::desktop {

// Builds one shader program per combination of mesh features, on demand, and keeps it for reuse.
// BeginFrame stores the frame's camera, lights and fog; Use then picks the variant that fits them,
// makes it current, uploads those shared values if it lacks them and returns the locations the
// caller sets per mesh. Prepare goes through the same Get as Use, so a variant made ahead is
// simply found later. BeginFrame has to precede a frame's Use calls, or they work with the
// previous frame's values.
struct MeshPrograms::Variant {
  GlProgram program;
  MeshDrawUniforms draw{};
  // GL ignores writes to location -1, so a uniform that a variant does not have needs no check
  // before it is set.
  GLint viewProjection = -1, ambient = -1, directionalCount = -1, lightDirection = -1, lightColor = -1, pointCount = -1,
        pointPosition = -1, pointColor = -1, pointRange = -1, texture = -1, fog = -1, fogColor = -1, camera = -1;
  std::uint64_t frame = 0;  // the frame whose shared uniforms it holds
};

namespace {

std::size_t Key(const shaders::Features& f) {
  // Bit 0 is texture, bit 1 point lights, and the fog mode starts at bit 2, shifted by one so that
  // -1 becomes 0. Textured, without point lights, in fog mode 0 gives 1 | 0 | 4 = 5.
  return (f.textured ? 1u : 0u) | (f.pointLights ? 2u : 0u) | static_cast<std::size_t>(f.fogMode + 1) << 2;
}

}  // namespace

MeshPrograms::MeshPrograms(engine::Log& log) : mLog(log) {}
// Defined here because destroying the owned variants needs the complete Variant type.
MeshPrograms::~MeshPrograms() = default;

void MeshPrograms::Prepare(const shaders::Features& features) { Get(features); }

MeshPrograms::Variant* MeshPrograms::Get(const shaders::Features& f) {
  const std::size_t key = Key(f);
  if (key >= mVariants.size() || mFailed[key]) return nullptr;
  if (!mVariants[key]) {
    std::string error;
    mVariants[key] = Build(f, error);
    if (!mVariants[key]) {
      // Remembering the failure keeps later draws from compiling the same shader again and logging
      // it each time.
      mFailed[key] = true;
      mLog.Write("meshes of one kind are not drawn: " + error);
      return nullptr;
    }
  }
  return mVariants[key].get();
}

std::unique_ptr<MeshPrograms::Variant> MeshPrograms::Build(const shaders::Features& f, std::string& error) {
  auto v = std::make_unique<Variant>();
  const shaders::Sources s = shaders::Mesh(f);
  if (!v->program.Build("mesh", s.vertex.c_str(), s.fragment.c_str(), error)) return nullptr;
  const GlProgram& p = v->program;
  // The values are positional, so their order must follow the fields of MeshDrawUniforms.
  v->draw = {p.Uniform("uModel"), p.Uniform("uNormalMatrix"), p.Uniform("uColor"), p.Uniform("uShading"),
             p.Uniform("uUvRect")};
  v->viewProjection = p.Uniform("uViewProjection");
  v->ambient = p.Uniform("uAmbient");
  v->directionalCount = p.Uniform("uDirectionalCount");
  v->lightDirection = p.Uniform("uLightDirection");
  v->lightColor = p.Uniform("uLightColor");
  v->pointCount = p.Uniform("uPointCount");
  v->pointPosition = p.Uniform("uPointPosition");
  v->pointColor = p.Uniform("uPointColor");
  v->pointRange = p.Uniform("uPointRange");
  v->texture = p.Uniform("uTexture");
  v->fog = p.Uniform("uFog");
  v->fogColor = p.Uniform("uFogColor");
  v->camera = p.Uniform("uCameraPos");
  return v;
}

void MeshPrograms::BeginFrame(const MeshFrame& frame) {
  mFrame = frame;
  // A new number makes the uniforms in every variant stale at once, without touching the programs.
  ++mFrameNumber;
}

const MeshDrawUniforms* MeshPrograms::Use(bool textured) {
  Variant* found = Get({textured, mFrame.pointCount > 0, mFrame.fogMode});
  if (!found) return nullptr;
  Variant& v = *found;
  v.program.Use();
  // Uniform values stay with their program, so only a variant's first use in a frame uploads them.
  // The program must already be current, as glUniform writes to the current one.
  if (v.frame != mFrameNumber) {
    v.frame = mFrameNumber;
    const MeshFrame& m = mFrame;
    glUniformMatrix4fv(v.viewProjection, 1, GL_FALSE, glm::value_ptr(m.viewProjection));
    glUniform3fv(v.ambient, 1, glm::value_ptr(m.ambient));
    glUniform1i(v.directionalCount, m.directionalCount);
    // The arrays go up at full size whatever the count; the count uniform is sent separately.
    glUniform3fv(v.lightDirection, shaders::kMaxDirectionalLights, glm::value_ptr(m.directions[0]));
    glUniform3fv(v.lightColor, shaders::kMaxDirectionalLights, glm::value_ptr(m.directionColors[0]));
    glUniform1i(v.pointCount, m.pointCount);
    glUniform3fv(v.pointPosition, shaders::kMaxPointLights, glm::value_ptr(m.points[0]));
    glUniform3fv(v.pointColor, shaders::kMaxPointLights, glm::value_ptr(m.pointColors[0]));
    glUniform1fv(v.pointRange, shaders::kMaxPointLights, m.ranges.data());
    // The sampler reads texture unit 0, so a mesh's texture must be bound there.
    glUniform1i(v.texture, 0);
    glUniform4fv(v.fog, 1, glm::value_ptr(m.fog));
    glUniform4fv(v.fogColor, 1, glm::value_ptr(m.fogColor));
    glUniform3fv(v.camera, 1, glm::value_ptr(m.camera));
  }
  return &v.draw;
}

}  // namespace app::desktop
