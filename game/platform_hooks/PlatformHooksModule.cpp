// The SDK hook classes scene files may name.
#include "game/platform_hooks/PlatformHooksModule.h"

#include "engine/core/Runtime.h"
#include "game/platform_hooks/FbSdkIntegration.h"
#include "game/platform_hooks/GaSdkIntegration.h"
#include "game/platform_hooks/TamberSdkIntegration.h"
#include "game/shared/ExecutionOrder.h"

namespace game {

// Ties each hook class to the name a scene file uses for it, so the strings must match the scene
// data. All three share one execution order value, which therefore puts none ahead of another.
void RegisterPlatformHooks(engine::Runtime& runtime) {
  auto& r = runtime.Registry();
  r.Add<TamberSdkIntegration>("TamberSdkIntegration", ExecutionOrder::DeviceAndHooks);
  r.Add<FbSdkIntegration>("FbSdkIntegration", ExecutionOrder::DeviceAndHooks);
  r.Add<GaSdkIntegration>("GaSdkIntegration", ExecutionOrder::DeviceAndHooks);
}

}  // namespace game
