// Registration of the player, the camera rig and the factories.
#pragma once

namespace engine {
class Runtime;
}

namespace game {
void RegisterPlayer(engine::Runtime& runtime);
}
