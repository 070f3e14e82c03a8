// Registration of the enemies, traps and environment objects.
#pragma once

namespace engine {
class Runtime;
}

namespace game {
void RegisterCombat(engine::Runtime& runtime);
}
