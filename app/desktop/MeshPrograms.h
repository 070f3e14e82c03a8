// The mesh program in the variants the frame's materials and scene need (textured or not,
// point lights or not, the fog's mode), each built the first time a draw needs it or ahead of
// that when asked. The values every mesh of a frame shares are kept here and sent to a variant
// the first time it is used in that frame, so switching variants mid-pass costs one upload.
// Implements: building variants, the frame's shared uniforms, per-draw program choice.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "desktop/GlProgram.h"
#include "desktop/Shaders.h"

namespace engine {
class Log;
}  // namespace engine

namespace app::desktop {

struct MeshFrame {
  glm::mat4 viewProjection{1.0f};
  glm::vec3 ambient{0.0f}, camera{0.0f};
  glm::vec4 fog{0.0f}, fogColor{0.0f};  // fog as PackFog makes it
  int fogMode = -1;                     // -1 none, else engine::FogMode's value
  int directionalCount = 0, pointCount = 0;
  std::array<glm::vec3, shaders::kMaxDirectionalLights> directions{}, directionColors{};
  std::array<glm::vec3, shaders::kMaxPointLights> points{}, pointColors{};
  std::array<float, shaders::kMaxPointLights> ranges{};
};

// Per-draw uniforms of the variant in use; -1 where a variant has no such uniform.
struct MeshDrawUniforms {
  GLint model, normalMatrix, color, shading, uvRect;
};

class MeshPrograms {
 public:
  explicit MeshPrograms(engine::Log& log);
  ~MeshPrograms();
  MeshPrograms(const MeshPrograms&) = delete;
  MeshPrograms& operator=(const MeshPrograms&) = delete;

  // Builds a variant ahead of its first use, so that the frame needing it does not pay for it;
  // nothing when it is built already (or could not be).
  void Prepare(const shaders::Features& features);
  void BeginFrame(const MeshFrame& frame);
  // Makes the variant for a material current with this frame's shared uniforms; null when it
  // cannot be built (said once in the log).
  const MeshDrawUniforms* Use(bool textured);

 private:
  struct Variant;
  std::unique_ptr<Variant> Build(const shaders::Features& features, std::string& error);
  // The variant, built now if it is new; null when it cannot be built (said once in the log).
  Variant* Get(const shaders::Features& features);

  engine::Log& mLog;
  std::array<std::unique_ptr<Variant>, 16> mVariants;  // by Key
  std::array<bool, 16> mFailed{};
  MeshFrame mFrame;
  std::uint64_t mFrameNumber = 0;
};

}  // namespace app::desktop
