// Registration of the engine modules and the game, in one place for every front end.
#include "Modules.h"

#include "engine/EngineModules.h"
#include "engine/core/Runtime.h"
#include "game/GameModule.h"
#include "headless/SampleComponents.h"

namespace app {

void RegisterEverything(engine::Runtime& runtime) {
  engine::RegisterEngineModules(runtime);
  game::RegisterGame(runtime);
  RegisterSampleComponents(runtime);
}

}  // namespace app
