// MeshRenderer: draws a primitive or a small named mesh at its object's world pose with its
// own material instances. Registered with the scene's render system while active and enabled.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

/// Unit primitives, centred on the object: a 1×1×1 box, a sphere of diameter 1, a capsule and a
/// cylinder 2 tall and 1 across (along y), a 10×10 plane facing +y, a cone 1 tall on a base of
/// diameter 1 pointing +y; `Custom` draws the mesh named by `meshName`.
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Cone, Custom };

template <>
struct EnumNames<MeshShape> {
  static constexpr std::string_view values[] = {"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Cone", "Custom"};
  static constexpr std::span<const std::string_view> names{values};
};

/// Fields: `mesh`, `meshName` (for Custom), `materials` (a list of Material; one white lit
/// material when the file gives none).
///
/// The materials are this renderer's own instances: an object built from a template gets
/// fresh copies, so changing one enemy's colours leaves every other enemy as it was.
class MeshRenderer final : public Component {
 public:
  MeshRenderer() : mMaterials(1) {}

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  MeshShape GetMesh() const { return mMesh; }
  const std::string& GetMeshName() const { return mMeshName; }

  /// This renderer's material instances, in order; change them freely.
  std::vector<Material>& GetMaterials() { return mMaterials; }
  const std::vector<Material>& GetMaterials() const { return mMaterials; }
  /// Material `index`; throws std::out_of_range past the end.
  Material& GetMaterial(std::size_t index = 0) { return mMaterials.at(index); }
  const Material& GetMaterial(std::size_t index = 0) const { return mMaterials.at(index); }

 private:
  MeshShape mMesh = MeshShape::Box;
  std::string mMeshName;
  std::vector<Material> mMaterials;
};

}  // namespace engine
