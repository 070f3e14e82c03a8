// Big boss damage model: damage always lands; the push and dodge depend on the element.
#include "game/combat/MeleeBigBoss.h"

namespace game {

// Starts the walk toward the player on activation and replaces the inherited hit handling: TakeHit
// takes the health first, then either kills or chooses a push by element.
void MeleeBigBoss::ActivateAi() {
  BaseBoss::ActivateAi();
  StartSequence(ILogic());
}

void MeleeBigBoss::TakeHit(float damage, eElementType type, const engine::Vector3& direction) {
  _Health -= damage;
  // Drawn before the death check, so the killing hit shows on the bar too.
  FillBar();
  if (_Health <= 0) {
    SetVelocity(direction * 10.0f);
    OnDie(type);
    return;
  }
  const bool dodging = mMeshController && mMeshController->IsDodging();
  switch (type) {
    case eElementType::AIR:
      // Leaves the velocity alone, so the dodge under way keeps its motion.
      if (dodging) break;
      SetVelocity(direction * 7.5f);
      DodgeBackUnlessDodging();
      break;
    case eElementType::FIRE:
      SetVelocity(direction * 1.25f);
      break;
    case eElementType::EARTH:
    case eElementType::WATER:
    case eElementType::ELECTRIC:
      SetVelocity(direction * 5.0f);
      DodgeBackUnlessDodging();
      break;
    case eElementType::NONE:
      break;
  }
  HapticRequest();
}

}  // namespace game
