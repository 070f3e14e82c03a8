// Fire: the stream life at the flame's own rates.
#include "game/player/Fire.h"

#include "engine/core/GameObject.h"
#include "game/player/StreamLife.h"

namespace game {

// Hands its particle system, touch volume and rates to StreamLife, which runs the flame from swell
// to destruction.
void Fire::Fields(engine::FieldVisitor& v) {
  BaseElement::Fields(v);
  v("mParticleSystem", mParticleSystem);
  v("ColliderParent", ColliderParent);
  v("MaxParticleValue", MaxParticleValue);
}

void Fire::Initialize(eOwner owner) {
  mTransform = &GetTransform();
  Owner = owner;
  StartSequence(ILower());
}

engine::TimedSequence Fire::ILower() {
  // MaxParticleValue goes by address, so a value set during the start delay still counts.
  return StreamLife(*this, mParticleSystem, ColliderParent, {&MaxParticleValue, 400, 600});
}

}  // namespace game
