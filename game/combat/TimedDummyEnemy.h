// A practice enemy for demo scenes: once its stage is active it dies after LifeTime seconds,
// or, with ReachesPlayer, gets to the player and loses the level instead.
#pragma once

#include "game/combat/BaseAi.h"

namespace game {

class TimedDummyEnemy : public BaseAi {
 public:
  float LifeTime = 1.0f;  // seconds of game time after its stage is activated
  bool ReachesPlayer = false;

  void Fields(engine::FieldVisitor& v) override;
  void ActivateAi() override;

 private:
  engine::TimedSequence ILive();
};

}  // namespace game
