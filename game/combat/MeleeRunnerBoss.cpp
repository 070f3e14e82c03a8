// Runner boss: the base damage model with the bar after it.
#include "game/combat/MeleeRunnerBoss.h"

namespace game {

void MeleeRunnerBoss::Initialize() {
  BaseBoss::Initialize();
  ShowBar(false);
}

void MeleeRunnerBoss::ActivateAi() {
  BaseBoss::ActivateAi();
  StartSequence(ILogic());
  ShowBar(true);
}

void MeleeRunnerBoss::TakeHit(float damage, eElementType type, const engine::Vector3& direction) {
  BaseBoss::TakeHit(damage, type, direction);
  FillBar();
}

}  // namespace game
