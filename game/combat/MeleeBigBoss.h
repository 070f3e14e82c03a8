// The big boss: walks at the player with its own reaction to hits: no shield, no burn mark,
// pushes along the full hit direction, no dodge on fire, and air during a dodge only costs
// health. Leans on BaseBoss.
#pragma once

#include "game/combat/BaseBoss.h"

namespace game {

class MeleeBigBoss : public BaseBoss {
 public:
  void ActivateAi() override;
  void TakeHit(float damage, eElementType type, const engine::Vector3& direction) override;
};

}  // namespace game
