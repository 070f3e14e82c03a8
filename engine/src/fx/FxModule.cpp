// Registers the fx module's component with a runtime.
#include "engine/fx/FxModule.h"

#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

void RegisterFxModule(Runtime& runtime) { runtime.Registry().Add<ParticleSystem>("ParticleSystem"); }

}  // namespace engine
