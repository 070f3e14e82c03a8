// Ice big boss: the scaled big-boss model and the melt that ends in the boss's death.
#include "game/combat/MeleeIceManBigBoss.h"

namespace game {

void MeleeIceManBigBoss::Reset() {
  MeleeBigBoss::Reset();
  IsMelting = false;
  GetTransform().SetLocalScale(engine::Vector3(1));
}

void MeleeIceManBigBoss::TakeHit(float damage, eElementType type, const engine::Vector3& direction) {
  switch (type) {
    case eElementType::EARTH:
    case eElementType::AIR:
      return MeleeBigBoss::TakeHit(damage * 0.5f, type, direction);
    case eElementType::FIRE:
      return MeleeBigBoss::TakeHit(damage * 10, type, direction);
    default:
      return;  // water, electric and none leave no trace on it
  }
}

void MeleeIceManBigBoss::OnDie(eElementType lastHitElementType) {
  if (lastHitElementType != eElementType::FIRE) return MeleeBigBoss::OnDie(lastHitElementType);
  if (IsMelting) return;
  IsMelting = true;
  StartSequence(IMelt());
}

engine::TimedSequence MeleeIceManBigBoss::IMelt() {
  return IMeltDown([this] { MeleeBigBoss::OnDie(eElementType::FIRE); });
}

}  // namespace game
