// The ice big boss: only earth, air and fire hurt it (earth and air half, fire tenfold), and
// a killing fire melts it away before it dies. Leans on MeleeBigBoss and BaseAi's melt.
#pragma once

#include "game/combat/MeleeBigBoss.h"

namespace game {

class MeleeIceManBigBoss : public MeleeBigBoss {
 public:
  bool IsMelting = false;

  void Reset() override;
  void TakeHit(float damage, eElementType type, const engine::Vector3& direction) override;
  void OnDie(eElementType lastHitElementType) override;

 private:
  engine::TimedSequence IMelt();
};

}  // namespace game
