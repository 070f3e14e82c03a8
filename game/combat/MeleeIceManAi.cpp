// Ice enemy: its immunities and the melt that ends in the ordinary death.
#include "game/combat/MeleeIceManAi.h"

namespace game {

void MeleeIceManAi::Reset() {
  MeleeAi::Reset();
  IsMelting = false;
  GetTransform().SetLocalScale(engine::Vector3(1));
}

void MeleeIceManAi::TakeHit(float damage, eElementType type, const engine::Vector3& direction) {
  if (type == eElementType::WATER) return;  // not even a push: water runs off ice
  MeleeAi::TakeHit(type == eElementType::EARTH ? damage * 0.5f : damage, type, direction);
}

void MeleeIceManAi::OnDie(eElementType lastHitElementType) {
  if (lastHitElementType != eElementType::FIRE) return MeleeAi::OnDie(lastHitElementType);
  if (IsMelting) return;
  IsMelting = true;
  StartSequence(IMelt());
}

engine::TimedSequence MeleeIceManAi::IMelt() {
  return IMeltDown([this] { MeleeAi::OnDie(eElementType::FIRE); });
}

}  // namespace game
