// The batch's GL side: one vertex array and one buffer per batch, grown by doubling and
// refilled each frame.
#include "desktop/QuadBatch.h"

#include <cstddef>

namespace app::desktop {

// Gathers shapes into one vertex stream and a list of runs, each a stretch of vertices sharing a
// texture and primitive mode. The shape methods go through Begin, which keeps or opens the last
// run, then push vertices and raise its count. Draw uploads the stream and issues one call per
// run, in the order added. Without Clear, new shapes pile onto the old. The GL objects are made by
// the first Draw that has vertices, so destruction after that needs the context current.
QuadBatch::~QuadBatch() {
  if (mVbo) glDeleteBuffers(1, &mVbo);
  if (mVao) glDeleteVertexArrays(1, &mVao);
}

void QuadBatch::Clear() {
  mVertices.clear();
  mRuns.clear();
}

// Only the last run is compared, so drawing order survives: textures A, B, A make three runs, not
// two.
void QuadBatch::Begin(GLuint texture, GLenum mode) {
  if (mRuns.empty() || mRuns.back().texture != texture || mRuns.back().mode != mode)
    mRuns.push_back({texture, mode, mVertices.size(), 0});
}

void QuadBatch::Quad(GLuint texture, const glm::vec3 (&p)[4], const glm::vec2 (&uv)[4], const glm::vec4& color) {
  Begin(texture, GL_TRIANGLES);
  // Both triangles share the diagonal from corner 0 to 2, so four corners become six vertices
  // without an index buffer.
  for (int i : {0, 1, 2, 0, 2, 3}) mVertices.push_back({p[i], uv[i], color});
  mRuns.back().count += 6;
}

void QuadBatch::Triangle(GLuint texture, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c) {
  Begin(texture, GL_TRIANGLES);
  mVertices.push_back(a);
  mVertices.push_back(b);
  mVertices.push_back(c);
  mRuns.back().count += 3;
}

void QuadBatch::Line(GLuint texture, const QuadVertex& a, const QuadVertex& b) {
  Begin(texture, GL_LINES);
  mVertices.push_back(a);
  mVertices.push_back(b);
  mRuns.back().count += 2;
}

void QuadBatch::Draw() {
  if (mVertices.empty()) return;
  if (!mVao) {
    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mVbo);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
  }
  glBindVertexArray(mVao);
  glBindBuffer(GL_ARRAY_BUFFER, mVbo);
  const std::size_t bytes = mVertices.size() * sizeof(QuadVertex);
  if (mVertices.size() > mCapacity) {
    // Counted in vertices, not bytes: 3000 vertices on a new batch go from 1024 through 2048 to
    // 4096.
    mCapacity = mCapacity ? mCapacity : 1024;
    while (mCapacity < mVertices.size()) mCapacity *= 2;
  }
  // A fresh store each frame: the driver need not wait for last frame's draws to finish.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mCapacity * sizeof(QuadVertex)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mVertices.data());
  for (const Run& r : mRuns) {
    glBindTexture(GL_TEXTURE_2D, r.texture);
    glDrawArrays(r.mode, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
  }
  glBindVertexArray(0);
}

}  // namespace app::desktop
