// MeshRenderer's field table and its place in the scene's draw lists.
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void MeshRenderer::Fields(FieldVisitor& v) {
  v("mesh", mMesh);
  v("meshName", mMeshName);
  v("materials", mMaterials);
}

void MeshRenderer::OnEnable() { GetScene().GetSystem<RenderSystem>().Add(*this); }

void MeshRenderer::OnDisable() {
  if (auto* system = GetScene().FindSystem<RenderSystem>()) system->Remove(*this);
}

}  // namespace engine
