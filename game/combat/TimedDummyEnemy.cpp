// Practice enemy: a timer in place of a fight; the loss goes through the player's fail path.
#include "game/combat/TimedDummyEnemy.h"

#include "game/player/FactoryPlayer.h"
#include "game/player/PlayerController.h"

namespace game {

void TimedDummyEnemy::Fields(engine::FieldVisitor& v) {
  BaseAi::Fields(v);
  v("LifeTime", LifeTime);
  v("ReachesPlayer", ReachesPlayer);
}

void TimedDummyEnemy::ActivateAi() {
  BaseAi::ActivateAi();
  StartSequence(ILive());
}

engine::TimedSequence TimedDummyEnemy::ILive() {
  co_await engine::WaitForSeconds(LifeTime);
  if (ReachesPlayer)
    FactoryPlayer::instance->ActivePlayer->OnFail();
  else
    IsDead = true;
}

}  // namespace game
