// The player-side classes scene files may name, with the start order the scene relies on.
#include "game/player/PlayerModule.h"

#include "engine/core/Runtime.h"
#include "game/player/CameraManager.h"
#include "game/player/FactoryEffect.h"
#include "game/player/FactoryElement.h"
#include "game/player/FactoryMisc.h"
#include "game/player/FactoryPlayer.h"
#include "game/player/FactoryThrowable.h"
#include "game/player/PlayerController.h"
#include "game/shared/ExecutionOrder.h"

namespace game {

void RegisterPlayer(engine::Runtime& runtime) {
  auto& r = runtime.Registry();
  r.Add<PlayerController>("PlayerController");
  r.Add<CameraManager>("CameraManager", ExecutionOrder::CameraManager);
  r.Add<FactoryPlayer>("FactoryPlayer", ExecutionOrder::Factories);
  r.Add<FactoryEffect>("FactoryEffect", ExecutionOrder::Factories);
  r.Add<FactoryElement>("FactoryElement", ExecutionOrder::Factories);
  r.Add<FactoryThrowable>("FactoryThrowable", ExecutionOrder::Factories);
  r.Add<FactoryMisc>("FactoryMisc", ExecutionOrder::Factories);
}

}  // namespace game
