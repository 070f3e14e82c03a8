// Where the game's debug log goes in a front end: with --log every line to standard output;
// without it only what the player must hear of (the saved game could not be read or written, a
// recorded template was not saved, level events are not kept), on standard error.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Log;
}

namespace app {

// Sets `log`'s sink as above; `also`, when given, sees every line after that. Lines already in
// the log (the preferences file is read while the runtime is made) go through first.
void EchoLog(engine::Log& log, bool everyLine, std::function<void(const std::string&)> also = {});

}  // namespace app
