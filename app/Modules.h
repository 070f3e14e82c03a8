// Everything a runtime must know before it loads the game's scene: the engine's modules and
// the game's components.
#pragma once

namespace engine {
class Runtime;
}

namespace app {
void RegisterEverything(engine::Runtime& runtime);
}
