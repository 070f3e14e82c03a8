// The combat classes scene files and templates may name.
#include "game/combat/CombatModule.h"

#include "engine/core/Runtime.h"
#include "game/combat/AiAttackReach.h"
#include "game/combat/AiCustimizor.h"
#include "game/combat/AiMeshController.h"
#include "game/combat/BaseAi.h"
#include "game/combat/BaseEnv.h"
#include "game/combat/BaseTrap.h"
#include "game/combat/BenderAi.h"
#include "game/combat/BossCanvas.h"
#include "game/combat/ColapsableDoor.h"
#include "game/combat/DoorTrap.h"
#include "game/combat/DynamicEnv.h"
#include "game/combat/FailCollider.h"
#include "game/combat/FireTrap.h"
#include "game/combat/IceTrap.h"
#include "game/combat/MeleeAi.h"
#include "game/combat/MeleeBigBoss.h"
#include "game/combat/MeleeIceManAi.h"
#include "game/combat/MeleeIceManBigBoss.h"
#include "game/combat/MeleeRunnerBoss.h"
#include "game/combat/MeleeSingularAi.h"
#include "game/combat/TimedDummyEnemy.h"

namespace game {

// Ties each combat class to a text name in the runtime's registry. The names matter beyond scene
// files: RulesOf in FoeRules.cpp asks the registry for the name of a live foe's class and picks
// its rules row by it, so a changed string here can also change which elements count as defeating
// that foe.
void RegisterCombat(engine::Runtime& runtime) {
  auto& r = runtime.Registry();
  // RulesOf searches by the most derived type, so a subclass needs a line of its own: a
  // MeleeIceManAi is not looked up as a MeleeAi.
  r.Add<BaseAi>("BaseAi");
  r.Add<AiMeshController>("AiMeshController");
  r.Add<AiCustimizor>("AiCustimizor");
  r.Add<AiAttackReach>("AiAttackReach");
  r.Add<MeleeAi>("MeleeAi");
  r.Add<MeleeIceManAi>("MeleeIceManAi");
  r.Add<MeleeSingularAi>("MeleeSingularAi");
  r.Add<BenderAi>("BenderAi");
  r.Add<BossCanvas>("BossCanvas");
  // BaseBoss has no include of its own above; its definition arrives through boss headers such as
  // MeleeBigBoss.h.
  r.Add<BaseBoss>("BaseBoss");
  r.Add<MeleeBigBoss>("MeleeBigBoss");
  r.Add<MeleeIceManBigBoss>("MeleeIceManBigBoss");
  r.Add<MeleeRunnerBoss>("MeleeRunnerBoss");
  r.Add<BaseTrap>("BaseTrap");
  r.Add<DoorTrap>("DoorTrap");
  r.Add<FireTrap>("FireTrap");
  r.Add<IceTrap>("IceTrap");
  r.Add<BaseEnv>("BaseEnv");
  r.Add<DynamicEnv>("DynamicEnv");
  r.Add<ColapsableDoor>("ColapsableDoor");
  r.Add<FailCollider>("FailCollider");
  r.Add<TimedDummyEnemy>("TimedDummyEnemy");
}

}  // namespace game
