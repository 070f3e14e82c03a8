// Everything the game registers with a runtime before its scene loads: one call per subsystem.
#pragma once

namespace engine {
class Runtime;
}

namespace game {
void RegisterGame(engine::Runtime& runtime);
}
