// Registration of the SDK hooks.
#pragma once

namespace engine {
class Runtime;
}

namespace game {
void RegisterPlatformHooks(engine::Runtime& runtime);
}
