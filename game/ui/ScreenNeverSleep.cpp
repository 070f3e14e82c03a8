// Screen wake.
#include "game/ui/ScreenNeverSleep.h"

#include "engine/core/Runtime.h"

namespace game {

// Asks for a screen that never sleeps; nothing here restores the timeout.
void ScreenNeverSleep::Start() { GetRuntime().GetServices().screen->SetSleepTimeout(engine::Screen::NeverSleep); }

}  // namespace game
