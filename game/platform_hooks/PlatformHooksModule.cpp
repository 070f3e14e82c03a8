// The SDK hook classes scene files may name.
#include "game/platform_hooks/PlatformHooksModule.h"

#include "engine/core/Runtime.h"
#include "game/platform_hooks/TamberSdkIntegration.h"
#include "game/shared/ExecutionOrder.h"

namespace game {

void RegisterPlatformHooks(engine::Runtime& runtime) {
  runtime.Registry().Add<TamberSdkIntegration>("TamberSdkIntegration", ExecutionOrder::DeviceAndHooks);
}

}  // namespace game
