// Registration of the game flow: state controller, preferences, level catalogue and runtime.
#pragma once

namespace engine {
class Runtime;
}

namespace game {
void RegisterFlow(engine::Runtime& runtime);
}
