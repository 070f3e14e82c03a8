// The headless front end: loads a scene, steps fixed 1/60 s frames with no window, and prints
// what happened. The tests, the bot and machines without a display run the game this way.
#pragma once

#include "../Options.h"

namespace app {

// Returns the process exit code: 0 when the run went through, 1 when the scene failed to load.
int RunHeadless(const Options& options);

}  // namespace app
