// World quads. Sprites lie in their object's xy plane at its world pose (scale included);
// billboards and particles take the camera's right and up, so they always face it squarely.
#include "desktop/WorldPainter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/EffectsSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace app::desktop {

// Builds one quad per sprite renderer, with corners in the order bottom left, top left, top right,
// bottom right. The texture coordinates follow the same order, so the two lists must change
// together.
void WorldPainter::Sprites(engine::Scene& scene, const CameraBasis& camera, QuadBatch& batch) {
  const auto* render = scene.FindSystem<engine::RenderSystem>();
  if (!render) return;
  for (const engine::SpriteRenderer* s : render->SpriteRenderers()) {
    const UvRect uv = mSprites.Find(s->GetSprite().name, &mLog);
    const glm::vec2 half = s->GetSize() * 0.5f;
    const engine::Transform& t = s->GetTransform();
    glm::vec3 p[4];
    if (s->IsBillboard()) {
      // The camera's axes replace the object's rotation, so its scale has to be applied by hand: a
      // half width of 0.5 at scale 2 reaches 1 unit to each side of the centre.
      const glm::vec3 centre = t.GetPosition(), scale = t.GetLossyScale();
      const glm::vec3 r = camera.right * half.x * scale.x, u = camera.up * half.y * scale.y;
      p[0] = centre - r - u, p[1] = centre - r + u, p[2] = centre + r + u, p[3] = centre + r - u;
    } else {
      const glm::mat4 m = t.LocalToWorldMatrix();
      // The fourth component of 1 lets the matrix's translation act on the corners; with 0 the
      // sprite would stay at the origin.
      p[0] = m * glm::vec4(-half.x, -half.y, 0, 1), p[1] = m * glm::vec4(-half.x, half.y, 0, 1);
      p[2] = m * glm::vec4(half.x, half.y, 0, 1), p[3] = m * glm::vec4(half.x, -half.y, 0, 1);
    }
    // A flip swaps the texture's ends and leaves the corners alone, so the quad's winding stays
    // the same.
    const float u0 = s->GetFlipX() ? uv.u1 : uv.u0, u1 = s->GetFlipX() ? uv.u0 : uv.u1;
    const float v0 = s->GetFlipY() ? uv.v1 : uv.v0, v1 = s->GetFlipY() ? uv.v0 : uv.v1;
    const glm::vec2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    batch.Quad(mTexture, p, uvs, s->GetColor());
  }
}

void WorldPainter::Particles(engine::Scene& scene, const CameraBasis& camera, QuadBatch& batch) {
  const auto* effects = scene.FindSystem<engine::EffectsSystem>();
  if (!effects) return;
  // One lookup serves the whole call, as all particles share this sprite and differ only in place,
  // size and colour.
  const UvRect uv = mSprites.Find("Dot");
  const glm::vec2 uvs[4] = {{uv.u0, uv.v0}, {uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}};
  for (const engine::ParticleSystem* system : effects->ParticleSystems())
    for (const engine::Particle& particle : system->Particles()) {
      // The size is the full edge length: 0.2 puts the corners 0.1 from the centre along each
      // camera axis. The position is used as a world position, with no transform of the system
      // applied.
      const float h = particle.size * 0.5f;
      const glm::vec3 r = camera.right * h, u = camera.up * h, c = particle.position;
      const glm::vec3 p[4] = {c - r - u, c - r + u, c + r + u, c + r - u};
      batch.Quad(mTexture, p, uvs, particle.color);
    }
}

// Draws each segment as a flat ribbon of two triangles turned towards the camera, with width and
// colour running from the line's start to its end.
void WorldPainter::Lines(engine::Scene& scene, const CameraBasis& camera, QuadBatch& batch) {
  const auto* render = scene.FindSystem<engine::RenderSystem>();
  if (!render) return;
  const UvRect white = mSprites.White();
  // All corners sample the same point of the white area, so the vertex colours alone decide what
  // is seen.
  const glm::vec2 uvs[4] = {{white.u0, white.v0}, {white.u0, white.v0}, {white.u0, white.v0}, {white.u0, white.v0}};
  for (const engine::LineRenderer* line : render->LineRenderers()) {
    const std::size_t n = line->GetPositionCount();
    if (n < 2) continue;
    // Four positions give three segments, or four when looped; the modulo below then joins
    // position 3 back to position 0.
    const std::size_t segments = line->GetLoop() ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
      const std::size_t j = (i + 1) % n;
      const glm::vec3 a = line->GetWorldPosition(i), b = line->GetWorldPosition(j);
      // Progress goes by segment index, not by length. With four segments, i = 1 runs from 0.25 to
      // 0.5, so widths 0.4 to 0.2 give half widths of 0.175 and 0.15. Each tb equals the next
      // segment's ta, so neighbours match in width and colour where they meet.
      const float ta = static_cast<float>(i) / static_cast<float>(segments);
      const float tb = static_cast<float>(i + 1) / static_cast<float>(segments);
      // Across the segment and across the view: the ribbon shows its full width.
      glm::vec3 side = glm::cross(b - a, camera.position - (a + b) * 0.5f);
      const float len = glm::length(side);
      // The cross product vanishes when both ends coincide or the segment points straight at the
      // camera; dividing by that length would give invalid corners, so the camera's right stands
      // in.
      side = len > 1e-7f ? side / len : camera.right;
      const float wa = glm::mix(line->GetStartWidth(), line->GetEndWidth(), ta) * 0.5f;
      const float wb = glm::mix(line->GetStartWidth(), line->GetEndWidth(), tb) * 0.5f;
      const glm::vec4 ca = glm::mix(line->GetStartColor(), line->GetEndColor(), ta);
      const glm::vec4 cb = glm::mix(line->GetStartColor(), line->GetEndColor(), tb);
      const QuadVertex v0{a - side * wa, uvs[0], ca}, v1{a + side * wa, uvs[0], ca};
      const QuadVertex v2{b + side * wb, uvs[0], cb}, v3{b - side * wb, uvs[0], cb};
      // The triangles share the diagonal from v0 to v2. Quad takes a single colour, while the two
      // ends here may differ.
      batch.Triangle(mTexture, v0, v1, v2);
      batch.Triangle(mTexture, v0, v2, v3);
    }
  }
}

// Unlike Lines, these go to the batch as plain lines between two points, so they need neither a
// width nor the camera.
void WorldPainter::DebugLines(engine::Scene& scene, QuadBatch& batch) {
  const auto* debug = scene.FindSystem<engine::DebugDraw>();
  if (!debug) return;
  const UvRect white = mSprites.White();
  for (const engine::DebugLine& l : debug->Lines())
    batch.Line(mTexture, {l.start, {white.u0, white.v0}, l.color}, {l.end, {white.u0, white.v0}, l.color});
}

}  // namespace app::desktop
