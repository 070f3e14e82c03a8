// Geometry built on the CPU every frame — sprites, particles, line ribbons, UI rects and
// glyphs, debug lines — collected into one vertex stream and drawn in as few calls as the
// textures allow. Buffers only grow, so a warmed-up frame allocates nothing.
// Implements: quads, triangles and lines with texture runs; upload and draw.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace app::desktop {

struct QuadVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

class QuadBatch {
 public:
  QuadBatch() = default;
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  void Clear();
  bool Empty() const { return mVertices.empty(); }

  // Corners in order around the quad (bottom left, top left, top right, bottom right, say),
  // with their texture coordinates.
  void Quad(GLuint texture, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color);
  void Triangle(GLuint texture, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c);
  void Line(GLuint texture, const QuadVertex& a, const QuadVertex& b);

  // Draws everything with the bound program (its uniforms already set) and keeps it for a
  // redraw until Clear.
  void Draw();
  std::size_t VertexCount() const { return mVertices.size(); }
  const std::vector<QuadVertex>& Vertices() const { return mVertices; }

 private:
  struct Run {
    GLuint texture;
    GLenum mode;
    std::size_t first, count;
  };
  void Begin(GLuint texture, GLenum mode);

  std::vector<QuadVertex> mVertices;
  std::vector<Run> mRuns;
  GLuint mVao = 0, mVbo = 0;
  std::size_t mCapacity = 0;  // vertices the GL buffer holds
};

}  // namespace app::desktop
