// Publisher hook over the engine's publisher SDK service.
#include "game/platform_hooks/TamberSdkIntegration.h"

#include "engine/core/Runtime.h"

namespace game {

// Passes level events straight to the publisher service and keeps no state, so nothing here checks
// that a start precedes a completion or failure; callers keep that order. Index 0 goes out as
// level 1.
void TamberSdkIntegration::Start() {
  GetRuntime().GetLog().Write("TAMBER IDFA:" + GetRuntime().GetServices().publisher->AdvertisingId());
}

void TamberSdkIntegration::OnLevelStarted(int index) { GetRuntime().GetServices().publisher->LevelStarted(index + 1); }

void TamberSdkIntegration::OnLevelCompleted(int index) {
  GetRuntime().GetServices().publisher->LevelCompleted(index + 1);
}

void TamberSdkIntegration::OnLevelFailed(int index) { GetRuntime().GetServices().publisher->LevelFailed(index + 1); }

}  // namespace game
