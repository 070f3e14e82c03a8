// Registration of the draw surface and gesture classes.
#pragma once

namespace engine {
class Runtime;
}

namespace game {
void RegisterDrawing(engine::Runtime& runtime);
}
