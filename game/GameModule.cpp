// One registration call per subsystem folder; each folder adds its own classes.
#include "game/GameModule.h"

#include "game/combat/CombatModule.h"
#include "game/drawing/DrawingModule.h"
#include "game/flow/FlowModule.h"
#include "game/platform_hooks/PlatformHooksModule.h"
#include "game/player/PlayerModule.h"
#include "game/ui/UiModule.h"

namespace game {

void RegisterGame(engine::Runtime& runtime) {
  RegisterFlow(runtime);
  RegisterDrawing(runtime);
  RegisterPlayer(runtime);
  RegisterCombat(runtime);
  RegisterUi(runtime);
  RegisterPlatformHooks(runtime);
}

}  // namespace game
