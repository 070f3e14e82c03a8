// The combat classes scene files may name.
#include "game/combat/CombatModule.h"

#include "engine/core/Runtime.h"
#include "game/combat/BaseAi.h"
#include "game/combat/BaseEnv.h"
#include "game/combat/BaseTrap.h"
#include "game/combat/TimedDummyEnemy.h"

namespace game {

void RegisterCombat(engine::Runtime& runtime) {
  auto& r = runtime.Registry();
  r.Add<BaseAi>("BaseAi");
  r.Add<BaseTrap>("BaseTrap");
  r.Add<BaseEnv>("BaseEnv");
  r.Add<TimedDummyEnemy>("TimedDummyEnemy");
}

}  // namespace game
