// Social SDK start-up and its pause while it covers the game. The SDK belongs to the runtime
// and outlives the scene, so its callbacks hold the runtime, not this hook: after a scene
// reload they still reach the log and the clock.
#include "game/platform_hooks/FbSdkIntegration.h"

#include "engine/core/Runtime.h"

namespace game {

namespace {

void ReportInit(engine::Runtime& runtime) {
  engine::SocialSdk& sdk = *runtime.GetServices().social;
  if (sdk.IsInitialized()) {
    runtime.GetLog().Write("FB IS INITIALIZED");
    sdk.ActivateApp();
  } else {
    runtime.GetLog().Write("Failed to Initialize the Facebook SDK");
  }
}

void FreezeWhileHidden(engine::Runtime& runtime, bool isGameShown) {
  runtime.GetClock().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace

void FbSdkIntegration::Awake() {
  engine::Runtime& runtime = GetRuntime();
  engine::SocialSdk& sdk = *runtime.GetServices().social;
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    return;
  }
  sdk.Init([&runtime] { ReportInit(runtime); },
           [&runtime](bool isGameShown) { FreezeWhileHidden(runtime, isGameShown); });
}

void FbSdkIntegration::InitCallback() { ReportInit(GetRuntime()); }

void FbSdkIntegration::OnHideGame(bool isGameShown) { FreezeWhileHidden(GetRuntime(), isGameShown); }

}  // namespace game
