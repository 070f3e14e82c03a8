// The window's frame loop: events into input, one runtime step whose draw moment renders and
// hands new sounds to the mixer, then the swap. Pictures and bench runs step a fixed 1/60 s,
// so the same command draws the same frames; play runs on real time.
#include "desktop/DesktopRunner.h"

#include <SDL2/SDL.h>

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <thread>

#include "GameBoot.h"
#include "desktop/FrameTimings.h"
#include "desktop/Screenshot.h"
#include "desktop/SdlDeviceFeedback.h"
#include "engine/core/Runtime.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFixedStep = 1.0f / 60.0f;
constexpr std::uint64_t kScreenshotFrames = 60;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Process CPU time, every thread's: a software rasterizer's worker threads count, which wall
// time hides when they run side by side.
double CpuMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

bool Set(const char* variable) {
  const char* v = std::getenv(variable);
  return v && *v;
}

void PrintBench(const desktop::FrameTimings& t, int width, int height, double firstFrameMs) {
  const auto frame = desktop::Summarise(t.Frames()), sim = desktop::Summarise(t.Simulation()),
             draw = desktop::Summarise(t.Drawing()), cpu = desktop::Summarise(t.Cpu());
  std::printf("bench: %zu frames at %dx%d pixels on %s\n", t.Frames().size(), width, height,
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  std::printf("frame: median %.2f ms, p99 %.2f ms\n", frame.median, frame.p99);
  std::printf("simulation: median %.2f ms, p99 %.2f ms\n", sim.median, sim.p99);
  std::printf("drawing: median %.2f ms, p99 %.2f ms (render and swap)\n", draw.median, draw.p99);
  // Mesa's llvmpipe rasterizes on LP_NUM_THREADS threads, one per core when unset.
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("cpu: median %.2f ms, p99 %.2f ms per frame (process time, all threads; %u cores, LP_NUM_THREADS %s)\n",
              cpu.median, cpu.p99, std::thread::hardware_concurrency(), threads && *threads ? threads : "unset");
  std::printf("first frame: %.1f ms after start\n", firstFrameMs);
}

}  // namespace

std::optional<int> RunDesktop(const Options& o, Clock::time_point started, std::string& whyNot,
                              WindowExtension* extension) {
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) {
    whyNot = "no DISPLAY or WAYLAND_DISPLAY";
    return std::nullopt;
  }
  // The session outlives the game: the runtime's rumble closes before SDL does.
  desktop::WindowSession session;
  if (!session.Open("Sigilcast", o.width, o.height, o.fullscreen, whyNot)) return std::nullopt;

  BootSetup setup;
  setup.device = std::make_unique<desktop::SdlDeviceFeedback>();
  setup.screen = {session.Geometry().drawableWidth, session.Geometry().drawableHeight};
  std::string error;
  std::optional<BootedGame> game = BootGame(o, std::move(setup), error);
  if (!game) return BootFailed(error);
  engine::Runtime& rt = *game->runtime;
  if (!session.Start(rt, game->assets / "fonts", extension, error)) return BootFailed(error);

  const bool bench = o.benchFrames.has_value(), picture = !o.screenshot.empty();
  const bool fixedStep = bench || picture;
  std::optional<std::uint64_t> limit = o.frames;
  if (bench) limit = *o.benchFrames;
  if (picture && !limit) limit = kScreenshotFrames;
  desktop::SdlWindow& window = session.Window();
  if (bench) window.SetVsync(false);
  desktop::FrameTimings timings(bench ? *o.benchFrames : 0);
  std::vector<std::uint8_t> lastPicture;
  double firstFrameMs = 0;

  Clock::time_point previous = Clock::now();
  for (std::uint64_t frame = 0; !limit || frame < *limit; ++frame) {
    const Clock::time_point frameStart = Clock::now();
    const double cpuStart = bench ? CpuMs() : 0;
    if (!session.PollEvents(rt)) break;
    const float dt = fixedStep || frame == 0 ? kFixedStep : static_cast<float>(Ms(frameStart - previous) / 1000.0);
    previous = frameStart;

    Clock::duration drawTime = session.Step(rt, dt);
    const desktop::ScreenGeometry& geometry = session.Geometry();
    if (picture && limit && frame + 1 == *limit)
      lastPicture = desktop::ReadFramebufferRgb(geometry.drawableWidth, geometry.drawableHeight);
    const Clock::time_point swapStart = Clock::now();
    window.Swap();
    const Clock::time_point frameEnd = Clock::now();
    drawTime += frameEnd - swapStart;

    if (frame == 0) {
      firstFrameMs = Ms(frameEnd - started);
      std::printf("%s\n", session.Description().c_str());
      std::fflush(stdout);
    }
    if (bench) timings.Add(Ms(frameEnd - frameStart), Ms(drawTime), CpuMs() - cpuStart);

    session.FollowScreenSleep(rt);
    // Without vsync (a virtual display, some drivers) keep to about 60 frames a second.
    if (!fixedStep && !window.HasVsync()) {
      const double spent = Ms(Clock::now() - frameStart);
      if (spent < 1000.0 / 60.0) SDL_Delay(static_cast<Uint32>(1000.0 / 60.0 - spent));
    }
  }

  const desktop::ScreenGeometry& geometry = session.Geometry();
  if (picture) {
    if (lastPicture.empty()) {
      std::cerr << "sigilcast: the window closed before the last frame; no picture written\n";
      return 1;
    }
    if (!desktop::WritePng(o.screenshot, geometry.drawableWidth, geometry.drawableHeight, lastPicture, error)) {
      std::cerr << "sigilcast: " << error << '\n';
      return 1;
    }
    std::printf("screenshot: %s\n", o.screenshot.c_str());
  }
  if (bench) PrintBench(timings, geometry.drawableWidth, geometry.drawableHeight, firstFrameMs);
  return 0;
}

}  // namespace app
