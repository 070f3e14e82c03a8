// Water: the stream life at the water's own rates.
#include "game/player/Water.h"

#include "engine/core/GameObject.h"
#include "game/player/StreamLife.h"

namespace game {

void Water::Fields(engine::FieldVisitor& v) {
  BaseElement::Fields(v);
  v("mParticleSystem", mParticleSystem);
  v("ColliderParent", ColliderParent);
}

void Water::Initialize(eOwner owner) {
  BaseElement::Initialize(owner);
  StartSequence(ILower());
}

namespace {
constexpr float kStreamRate = 100;
}  // namespace

engine::TimedSequence Water::ILower() {
  return StreamLife(*this, mParticleSystem, ColliderParent, {&kStreamRate, 200, 400});
}

}  // namespace game
