// What the player must hear of: the saved game's complaints (the preferences store's lines all
// start alike), a recorded template not saved, level events not kept.
#include "LogEcho.h"

#include <cstdio>
#include <vector>

#include "engine/services/Log.h"

namespace app {

namespace {
bool ForThePlayer(const std::string& line) {
  for (const char* start : {"preferences: ", "template file ", "publisher: level events are not kept"})
    if (line.rfind(start, 0) == 0) return true;
  return false;
}
}  // namespace

void EchoLog(engine::Log& log, bool everyLine, std::function<void(const std::string&)> also) {
  auto sink = [everyLine, also = std::move(also)](const std::string& line) {
    if (everyLine) {
      std::printf("log: %s\n", line.c_str());
      std::fflush(stdout);
    } else if (ForThePlayer(line)) {
      std::fprintf(stderr, "sigilcast: %s\n", line.c_str());
    }
    if (also) also(line);
  };
  const std::vector<std::string> earlier(log.Lines().begin(), log.Lines().end());
  for (const std::string& line : earlier) sink(line);
  log.SetSink(std::move(sink));
}

}  // namespace app
