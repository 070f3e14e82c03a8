// Analytics SDK start-up.
#include "game/platform_hooks/GaSdkIntegration.h"

#include "engine/core/Runtime.h"

namespace game {

void GaSdkIntegration::Start() { GetRuntime().GetServices().analytics->Initialize(); }

}  // namespace game
