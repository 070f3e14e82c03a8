// The primitive meshes: sizes as the render model states them, flat normals pointing out,
// every triangle wound the way the renderer culls (clockwise seen from outside in our
// left-handed axes), closed surfaces closed.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "desktop/PrimitiveMeshes.h"

namespace {

using app::desktop::BuildPrimitive;
using engine::MeshShape;

struct Case {
  MeshShape shape;
  glm::vec3 min, max;  // bounds
  bool closed;
};

TEST(PrimitiveMeshes, SizedWoundAndClosedAsTheRenderModelSays) {
  const Case cases[] = {
      {MeshShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
      {MeshShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
      {MeshShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
      {MeshShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
      {MeshShape::Plane, {-5, 0, -5}, {5, 0, 5}, false},
      {MeshShape::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EnumNames<MeshShape>::values[static_cast<int>(c.shape)]));
    const auto mesh = BuildPrimitive(c.shape);
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.vertices.size() % 3, 0u);
    glm::vec3 lo(1e9f), hi(-1e9f), areaSum(0.0f);
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
      glm::vec3 p[3], n;
      for (int k = 0; k < 3; ++k) {
        const auto& v = mesh.vertices[i + static_cast<std::size_t>(k)];
        p[k] = {v.position[0], v.position[1], v.position[2]};
        lo = glm::min(lo, p[k]), hi = glm::max(hi, p[k]);
        n = {v.normal[0], v.normal[1], v.normal[2]};
      }
      const glm::vec3 cross = glm::cross(p[1] - p[0], p[2] - p[0]);
      ASSERT_GT(glm::length(cross), 1e-7f) << "triangle " << i / 3 << " has no area";
      // Flat: the stored normal is the face's; wound so that cross(b - a, c - a) is it.
      EXPECT_GT(glm::dot(glm::normalize(cross), n), 0.999f) << "triangle " << i / 3;
      // Out: every primitive is convex around its centre (the plane faces up).
      const glm::vec3 centre = (p[0] + p[1] + p[2]) / 3.0f;
      EXPECT_GT(glm::dot(n, c.shape == MeshShape::Plane ? glm::vec3(0, 1, 0) : centre), 0.0f) << "triangle " << i / 3;
      areaSum += cross * 0.5f;
    }
    EXPECT_LT(glm::length(lo - c.min), 1e-4f);
    EXPECT_LT(glm::length(hi - c.max), 1e-4f);
    if (c.closed) {
      EXPECT_LT(glm::length(areaSum), 1e-4f) << "a closed surface's oriented areas cancel";
    }
  }
}

TEST(PrimitiveMeshes, OneSetHoldsThemAllAndCustomMeshesFallBackToTheBox) {
  const auto set = app::desktop::BuildPrimitiveSet();
  std::size_t next = 0;
  for (int s = 0; s <= static_cast<int>(MeshShape::Cone); ++s) {
    const auto& r = set.Of(static_cast<MeshShape>(s));
    EXPECT_EQ(r.first, next);
    EXPECT_EQ(r.count, BuildPrimitive(static_cast<MeshShape>(s)).vertices.size());
    next += r.count;
  }
  EXPECT_EQ(next, set.vertices.size());
  EXPECT_EQ(set.Of(MeshShape::Custom).first, set.Of(MeshShape::Box).first);
}

}  // namespace
