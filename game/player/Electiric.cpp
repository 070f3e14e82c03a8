// Electric: the strike's timed life.
#include "game/player/Electiric.h"

#include "engine/core/Scene.h"

namespace game {

// Keeps the strike alive for a fixed time: Initialize records the caster and starts ILower, which
// waits and then destroys the whole object, touch volume included.
void Electiric::Fields(engine::FieldVisitor& v) {
  BaseElement::Fields(v);
  v("ColliderParent", ColliderParent);
  v("MaxParticleValue", MaxParticleValue);
}

void Electiric::Initialize(eOwner owner) {
  mTransform = &GetTransform();
  Owner = owner;
  StartSequence(ILower());
}

engine::TimedSequence Electiric::ILower() {
  co_await engine::WaitForSeconds(0.5f);
  GetScene().Destroy(GetGameObject());
  co_await engine::NextFrame();
}

}  // namespace game
