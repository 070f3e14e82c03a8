// Registration of the screens, menus, rewards and device feedback.
#pragma once

namespace engine {
class Runtime;
}

namespace game {
void RegisterUi(engine::Runtime& runtime);
}
