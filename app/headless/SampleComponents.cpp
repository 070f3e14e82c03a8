// Registration of the sample behaviours.
#include "SampleComponents.h"

#include "engine/core/Runtime.h"

namespace app {

// Ties each class to the name scene data uses for it; LogOnClick also registers a method that can
// be called by name.
void RegisterSampleComponents(engine::Runtime& runtime) {
  runtime.Registry().Add<Spinner>("Spinner");
  runtime.Registry().Add<Blinker>("Blinker");
  runtime.Registry().Add<LogOnClick>("LogOnClick").Method("Log", &LogOnClick::Log);
  runtime.Registry().Add<SceneLight>("SceneLight");
}

}  // namespace app
