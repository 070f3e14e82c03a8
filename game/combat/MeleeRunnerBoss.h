// The runner boss: walks at the player with the ordinary damage model, shield included, and
// shows its health on the bar. Leans on BaseBoss.
#pragma once

#include "game/combat/BaseBoss.h"

namespace game {

class MeleeRunnerBoss : public BaseBoss {
 public:
  void Initialize() override;
  void ActivateAi() override;
  // A hit the shield absorbs leaves the bar as it was.
  void TakeHit(float damage, eElementType type, const engine::Vector3& direction) override;
};

}  // namespace game
