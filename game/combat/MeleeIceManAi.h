// The ice enemy: water does nothing to it, earth half, and a killing fire melts it away before
// it dies. Leans on MeleeAi and BaseAi's melt.
#pragma once

#include "game/combat/MeleeAi.h"

namespace game {

class MeleeIceManAi : public MeleeAi {
 public:
  bool IsMelting = false;  // the enemy is melting; it is dead only once the melt ends

  void Reset() override;
  void TakeHit(float damage, eElementType type, const engine::Vector3& direction) override;
  // A fire death melts; any other death is the ordinary one, and stops a melt under way.
  void OnDie(eElementType lastHitElementType) override;

 private:
  engine::TimedSequence IMelt();
};

}  // namespace game
