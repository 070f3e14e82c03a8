// The saved game's complaints come from the preferences store, whose lines all start alike.
#include "LogEcho.h"

#include <iostream>
#include <vector>

#include "engine/services/Log.h"

namespace app {

void EchoLog(engine::Log& log, bool everyLine, std::function<void(const std::string&)> also) {
  auto sink = [everyLine, also = std::move(also)](const std::string& line) {
    if (everyLine)
      std::cout << "log: " << line << std::endl;
    else if (line.rfind("preferences: ", 0) == 0)
      std::cerr << "sigilcast: " << line << std::endl;
    if (also) also(line);
  };
  const std::vector<std::string> earlier(log.Lines().begin(), log.Lines().end());
  for (const std::string& line : earlier) sink(line);
  log.SetSink(std::move(sink));
}

}  // namespace app
