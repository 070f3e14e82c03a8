// The player-side classes scene files and templates may name, with the start order the scene
// relies on: the camera takes its start pose before the player factory makes the first player.
#include "game/player/PlayerModule.h"

#include "engine/core/Runtime.h"
#include "game/player/Air.h"
#include "game/player/Arrow.h"
#include "game/player/CameraManager.h"
#include "game/player/Earth.h"
#include "game/player/Earth2.h"
#include "game/player/Electiric.h"
#include "game/player/FactoryEffect.h"
#include "game/player/FactoryElement.h"
#include "game/player/FactoryMisc.h"
#include "game/player/FactoryPlayer.h"
#include "game/player/FactoryThrowable.h"
#include "game/player/Fire.h"
#include "game/player/PlayerController.h"
#include "game/player/Water.h"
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
  r.Add<Earth>("Earth");
  r.Add<Earth2>("Earth2");
  r.Add<Fire>("Fire");
  r.Add<Water>("Water");
  r.Add<Air>("Air");
  r.Add<Electiric>("Electiric");
  r.Add<Arrow>("Arrow");
}

}  // namespace game
