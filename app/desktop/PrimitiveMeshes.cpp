// Primitive meshes: a box and a plane from faces, the round ones revolved from a profile.
// Every primitive is convex around its centre, which settles each triangle's winding.
#include "desktop/PrimitiveMeshes.h"

#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

namespace app::desktop {

namespace {

constexpr int kSegments = 12;  // around the y axis: few enough to read as low-poly facets

struct Builder {
  PrimitiveMesh mesh;
  glm::vec3 inside{0.0f};  // a point the outward normals face away from

  void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float area = glm::length(n);
    if (area < 1e-7f) return;  // a pole's collapsed quad half
    n /= area;
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
      std::swap(b, c);
      std::swap(ub, uc);
      n = -n;
    }
    for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}})
      mesh.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}});
  }
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
            glm::vec2 ud) {
    Triangle(a, b, c, ua, ub, uc);
    Triangle(a, c, d, ua, uc, ud);
  }
};

// A surface of revolution around y through the profile points (radius, height), top first.
PrimitiveMesh Revolve(const std::vector<glm::vec2>& profile) {
  Builder b;
  auto at = [&](std::size_t ring, int segment) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
    const glm::vec2 p = profile[ring];
    return glm::vec3(p.x * std::cos(angle), p.y, p.x * std::sin(angle));
  };
  const float rings = static_cast<float>(profile.size() - 1);
  for (std::size_t r = 0; r + 1 < profile.size(); ++r)
    for (int s = 0; s < kSegments; ++s) {
      const float u0 = static_cast<float>(s) / kSegments, u1 = static_cast<float>(s + 1) / kSegments;
      const float v0 = 1.0f - static_cast<float>(r) / rings, v1 = 1.0f - static_cast<float>(r + 1) / rings;
      b.Quad(at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s), {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1});
    }
  return std::move(b.mesh);
}

// Half a sphere of `radius` around height `centre`, from `fromAngle` to `toAngle` (0 = top).
void AddArc(std::vector<glm::vec2>& profile, float radius, float centre, float fromAngle, float toAngle, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
    profile.emplace_back(radius * std::sin(a), centre + radius * std::cos(a));
  }
}

PrimitiveMesh Box() {
  Builder b;
  const glm::vec2 u0{0, 0}, u1{1, 0}, u2{1, 1}, u3{0, 1};
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-0.5f, 0.5f}) {
      const int i = (axis + 1) % 3, j = (axis + 2) % 3;
      auto corner = [&](float x, float y) {
        glm::vec3 p;
        p[axis] = side, p[i] = x, p[j] = y;
        return p;
      };
      b.Quad(corner(-0.5f, -0.5f), corner(0.5f, -0.5f), corner(0.5f, 0.5f), corner(-0.5f, 0.5f), u0, u1, u2, u3);
    }
  return std::move(b.mesh);
}

PrimitiveMesh Plane() {
  Builder b;
  b.inside = {0, -1, 0};
  b.Quad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
  return std::move(b.mesh);
}

}  // namespace

PrimitiveMesh BuildPrimitive(engine::MeshShape shape) {
  constexpr float pi = std::numbers::pi_v<float>;
  std::vector<glm::vec2> profile;
  switch (shape) {
    case engine::MeshShape::Box:
    case engine::MeshShape::Custom:
      return Box();
    case engine::MeshShape::Plane:
      return Plane();
    case engine::MeshShape::Sphere:
      AddArc(profile, 0.5f, 0.0f, 0.0f, pi, 8);
      break;  // an even count keeps the equator
    case engine::MeshShape::Capsule:
      AddArc(profile, 0.5f, 0.5f, 0.0f, pi / 2, 3);
      AddArc(profile, 0.5f, -0.5f, pi / 2, pi, 3);
      break;
    case engine::MeshShape::Cylinder:
      profile = {{0, 1}, {0.5f, 1}, {0.5f, -1}, {0, -1}};
      break;
    case engine::MeshShape::Cone:
      profile = {{0, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}};
      break;
  }
  return Revolve(profile);
}

const PrimitiveSet::Range& PrimitiveSet::Of(engine::MeshShape shape) const {
  const auto i = static_cast<std::size_t>(shape);
  return i < ranges.size() ? ranges[i] : ranges[0];
}

PrimitiveSet BuildPrimitiveSet() {
  PrimitiveSet set;
  for (std::size_t i = 0; i < set.ranges.size(); ++i) {
    PrimitiveMesh m = BuildPrimitive(static_cast<engine::MeshShape>(i));
    set.ranges[i] = {set.vertices.size(), m.vertices.size()};
    set.vertices.insert(set.vertices.end(), m.vertices.begin(), m.vertices.end());
  }
  return set;
}

}  // namespace app::desktop
