// Headless runs: one line per fact, stable so scripts and the README can rely on it.
#include "HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "../GameBoot.h"
#include "HeadlessGame.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace app {

namespace {
// Boots a scene, steps it a fixed number of frames with no bot and prints the state it ended in.
// Game time comes from the runtime's clock and wall time from a steady clock. When the options
// give no count, these 600 frames make 10 s of game time at 1/60 s each.
constexpr std::uint64_t kDefaultFrames = 600;
}  // namespace

int RunHeadless(const Options& o) {
  // Started before the boot, so the wall figure includes loading the scene.
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  const std::optional<BootedGame> game = BootGame(o, {}, error);
  if (!game) return BootFailed(error);
  engine::Runtime& rt = *game->runtime;
  const std::uint64_t frames = o.frames.value_or(kDefaultFrames);
  for (std::uint64_t i = 0; i < frames; ++i) rt.Step(kHeadlessFrame);
  // Taken before the printing, so slow output does not add to it.
  auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  engine::Scene& s = *rt.GetScene();
  std::printf("scene: %s\n", s.GetName().c_str());
  std::printf("frames: %llu (%.2f s of game time)\n", static_cast<unsigned long long>(frames), rt.GetClock().Time());
  std::printf("objects: %zu, components: %zu\n", s.ObjectCount(), s.ComponentCount());
  std::printf("sequences: %llu started, %llu finished, %zu running\n",
              static_cast<unsigned long long>(s.Sequences().StartedCount()),
              static_cast<unsigned long long>(s.Sequences().FinishedCount()), s.Sequences().RunningCount());
  std::printf("wall: %.1f ms\n", ms);
  return 0;
}

}  // namespace app
