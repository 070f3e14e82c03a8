// A private X server for the window tests, started once per test suite. When one cannot be
// started it says why, so the tests skip with that reason instead of failing.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "ChildProcess.h"

namespace apptest {

struct XvfbServer {
  std::unique_ptr<ChildProcess> process;
  std::string display;     // ":<n>" once it runs
  std::string skipReason;  // why there is none

  // `screen` as Xvfb takes it, e.g. "1024x1280x24".
  static XvfbServer Start(const std::string& screen) {
    using namespace std::chrono_literals;
    XvfbServer s;
    int fds[2];
    if (pipe(fds) != 0) {
      s.skipReason = "no pipe for Xvfb";
      return s;
    }
    s.process = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"},
        std::vector<std::pair<std::string, std::string>>{}, fds[1]);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) {
      s.process->Wait(2s);
      s.skipReason =
          "Xvfb cannot be started here: " + (s.process->Output().empty() ? "not found" : s.process->Output());
      s.process.reset();
      return s;
    }
    s.display = ":" + number;
    return s;
  }
};

}  // namespace apptest
