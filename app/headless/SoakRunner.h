// `sigilcast --soak`: a long bot game that mixes losses, restarts and level-select reloads and
// checks, between runs, that nothing piles up. Leans on HeadlessGame, SoakSchedule and SoakLedger.
#pragma once

#include "../Options.h"

namespace app {

// Exit code: 0 when the soak passed, 1 when the scene failed to load, 3 when a run got stuck,
// 4 on a leak, growth between visits of a level or missing level events.
int RunSoak(const Options& options);

}  // namespace app
