// Registration of the engine modules and the game, in one place for every front end.
#include "Modules.h"

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Runtime.h"
#include "engine/fx/FxModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "game/GameModule.h"
#include "headless/SampleComponents.h"

namespace app {

void RegisterEverything(engine::Runtime& runtime) {
  engine::RegisterPhysicsModule(runtime);
  engine::RegisterAnimModule(runtime);
  engine::RegisterFxModule(runtime);
  engine::RegisterRenderModule(runtime);
  engine::RegisterAudioModule(runtime);
  engine::RegisterUiModule(runtime);
  game::RegisterGame(runtime);
  RegisterSampleComponents(runtime);
}

}  // namespace app
