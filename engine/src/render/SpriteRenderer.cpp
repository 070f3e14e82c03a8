// SpriteRenderer's field table and its place in the scene's draw lists.
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void SpriteRenderer::Fields(FieldVisitor& v) {
  v("sprite", mSprite);
  v("color", mColor);
  v("size", mSize);
  v("flipX", mFlipX);
  v("flipY", mFlipY);
  v("billboard", mBillboard);
}

void SpriteRenderer::OnEnable() { GetScene().GetSystem<RenderSystem>().Add(*this); }

void SpriteRenderer::OnDisable() {
  if (auto* system = GetScene().FindSystem<RenderSystem>()) system->Remove(*this);
}

}  // namespace engine
