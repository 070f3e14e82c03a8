// Every engine module's components and scene-settings sections, registered with one call: what
// a front end or a test needs before it loads a scene that uses them.
#pragma once

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Runtime.h"
#include "engine/fx/FxModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"

namespace engine {

inline void RegisterEngineModules(Runtime& runtime) {
  RegisterPhysicsModule(runtime);
  RegisterAnimModule(runtime);
  RegisterFxModule(runtime);
  RegisterRenderModule(runtime);
  RegisterAudioModule(runtime);
  RegisterUiModule(runtime);
}

}  // namespace engine
