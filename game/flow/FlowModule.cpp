// The game flow classes scene files may name, with their execution order.
#include "game/flow/FlowModule.h"

#include "engine/core/Runtime.h"
#include "game/flow/CommonSaves.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelEnd.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/flow/StageController.h"
#include "game/shared/ExecutionOrder.h"

namespace game {

// Enters the flow components in the runtime's registry under the strings scene data uses for them.
// Three managers carry an explicit execution order, and GameStateManager also exposes four methods
// by name. The strings are separate from the C++ identifiers, so renaming a class or method does
// not change them.
void RegisterFlow(engine::Runtime& runtime) {
  auto& r = runtime.Registry();
  r.Add<CommonSaves>("CommonSaves", ExecutionOrder::CommonSaves);
  r.Add<GameStateManager>("GameStateManager", ExecutionOrder::GameStateManager)
      .Method("Restart", &GameStateManager::Restart)
      .Method("ReloadScene", &GameStateManager::ReloadScene)
      .Method("Reset", &GameStateManager::Reset)
      .Method("StartGame", &GameStateManager::StartGame);
  r.Add<MainLevelManager>("MainLevelManager", ExecutionOrder::MainLevelManager);
  // These three pass no execution order, so the registry's default applies to them.
  r.Add<LevelManager>("LevelManager");
  r.Add<StageController>("StageController");
  r.Add<LevelEnd>("LevelEnd");
}

}  // namespace game
