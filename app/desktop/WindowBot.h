// The autoplay bot at the controls of a window run, for pictures and timings of real play:
// `--autoplay` (or `--lose`) with `--screenshot` or `--bench-frames`.
// Leans on AutoplayBot, which feeds the runtime's input before each frame as a finger would.
#pragma once

#include <cstdint>

#include "bot/AutoplayBot.h"
#include "desktop/DesktopRunner.h"

namespace app {

class WindowBot final : public WindowExtension {
 public:
  WindowBot(std::uint64_t seed, AutoplayBot::Mode mode, AutoplayBot::Skill skill) : mBot(seed, mode, skill) {}
  void BeforeStep(engine::Runtime& runtime) override { mBot.Tick(runtime); }

 private:
  AutoplayBot mBot;
};

}  // namespace app
