// The unit primitives of the render model as low-poly triangle lists with flat normals, built
// once on the CPU and uploaded by the renderer.
// Implements: Box, Sphere, Capsule, Cylinder, Plane, Cone at the sizes MeshRenderer.h gives.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace app::desktop {

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

// Triangles in our axes (x right, y up, z forward). Seen from outside, each triangle turns
// clockwise, as in left-handed engines: cross(b - a, c - a) points along the outward normal.
struct PrimitiveMesh {
  std::vector<MeshVertex> vertices;  // three per triangle, each with the face's own normal
};

PrimitiveMesh BuildPrimitive(engine::MeshShape shape);

// Every primitive in one vertex list, with the range each one takes.
struct PrimitiveSet {
  struct Range {
    std::size_t first = 0, count = 0;
  };
  std::vector<MeshVertex> vertices;
  std::array<Range, 6> ranges;                     // by MeshShape, Box to Cone
  const Range& Of(engine::MeshShape shape) const;  // Custom falls back to the box
};

PrimitiveSet BuildPrimitiveSet();

}  // namespace app::desktop
