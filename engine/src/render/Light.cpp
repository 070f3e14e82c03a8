// Light's field table and its place in the scene's draw lists.
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::Fields(FieldVisitor& v) {
  v("lightType", mType);  // "type" names the component class in files
  v("color", mColor);
  v("intensity", mIntensity);
  v("range", mRange);
}

Vector3 Light::GetDirection() const { return GetTransform().Forward(); }

void Light::OnEnable() { GetScene().GetSystem<RenderSystem>().Add(*this); }

void Light::OnDisable() {
  if (auto* system = GetScene().FindSystem<RenderSystem>()) system->Remove(*this);
}

}  // namespace engine
