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

#include "LogEcho.h"
#include "Modules.h"
#include "desktop/FrameTimings.h"
#include "desktop/GlRenderer.h"
#include "desktop/InputBridge.h"
#include "desktop/Screenshot.h"
#include "desktop/SdlDeviceFeedback.h"
#include "desktop/SdlSound.h"
#include "desktop/SdlWindow.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/flow/CommonSaves.h"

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

// Owns SDL's event subsystem for the run; the other subsystems are opened by their users.
struct SdlSession {
  bool ok = SDL_Init(SDL_INIT_EVENTS) == 0;
  ~SdlSession() { SDL_Quit(); }
};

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
  SdlSession sdl;
  if (!sdl.ok) {
    whyNot = std::string("SDL: ") + SDL_GetError();
    return std::nullopt;
  }
  desktop::SdlWindow window;
  if (!window.Open("Sigilcast", o.width, o.height, o.fullscreen, whyNot)) return std::nullopt;

  const std::filesystem::path assets =
      o.assetsDir.empty() ? std::filesystem::path(SIGIL_SOURCE_DIR) / "assets" : o.assetsDir;
  const std::filesystem::path data = o.dataDir.empty() ? engine::DataFolder::DefaultPath("sigilcast") : o.dataDir;
  engine::Runtime rt(engine::Services::Local(data, assets / "Resources"), {assets, o.seed});
  EchoLog(rt.GetLog(), o.log);
  rt.GetServices().device = std::make_unique<desktop::SdlDeviceFeedback>();
  RegisterEverything(rt);

  desktop::ScreenGeometry geometry = window.Geometry();
  rt.GetServices().screen->SetSize(geometry.drawableWidth, geometry.drawableHeight);
  // The saved level is read while the scene is built, so it goes in first.
  if (o.level) rt.GetPreferences().SetInt(game::CommonSaves::PREF_CURRENT_LEVEL, *o.level);
  try {
    rt.LoadScene(o.scene);
  } catch (const engine::LoadError& e) {
    std::cerr << "sigilcast: " << e.what() << '\n';
    return 1;
  }

  desktop::GlRenderer renderer(rt.GetLog(), assets / "fonts");
  if (std::string error; !renderer.Init(error)) {
    std::cerr << "sigilcast: the renderer cannot start: " << error << '\n';
    return 1;
  }
  desktop::SdlSound sound;
  desktop::InputBridge input;
  if (std::string error; extension && !extension->Start(window.Handle(), rt, error)) {
    std::cerr << "sigilcast: " << error << '\n';
    return 1;
  }
  struct StopAtEnd {
    WindowExtension* e;
    ~StopAtEnd() {
      if (e) e->Stop();
    }
  } stopAtEnd{extension};

  const bool bench = o.benchFrames.has_value(), picture = !o.screenshot.empty();
  const bool fixedStep = bench || picture;
  std::optional<std::uint64_t> limit = o.frames;
  if (bench) limit = *o.benchFrames;
  if (picture && !limit) limit = kScreenshotFrames;
  if (bench) window.SetVsync(false);
  desktop::FrameTimings timings(bench ? *o.benchFrames : 0);
  std::vector<std::uint8_t> lastPicture;
  double firstFrameMs = 0;
  int sleepTimeout = engine::Screen::SystemSetting;

  Clock::time_point previous = Clock::now();
  bool running = true;
  for (std::uint64_t frame = 0; running && (!limit || frame < *limit); ++frame) {
    const Clock::time_point frameStart = Clock::now();
    const double cpuStart = bench ? CpuMs() : 0;
    for (SDL_Event e; SDL_PollEvent(&e);) {
      if (extension && extension->Event(e)) continue;
      const auto outcome = input.Handle(e, rt.GetInput(), geometry);
      if (outcome.quit) running = false;
      if (outcome.resized) {
        geometry = window.Geometry();
        rt.GetServices().screen->SetSize(geometry.drawableWidth, geometry.drawableHeight);
      }
    }
    if (!running) break;
    const float dt = fixedStep || frame == 0 ? kFixedStep : static_cast<float>(Ms(frameStart - previous) / 1000.0);
    previous = frameStart;

    Clock::duration drawTime{};
    if (extension) extension->BeforeStep(rt);
    rt.Step(dt, [&](engine::Scene& scene) {
      const Clock::time_point d = Clock::now();
      renderer.Draw(scene, geometry.drawableWidth, geometry.drawableHeight);
      if (extension) extension->Draw(scene, geometry.drawableWidth, geometry.drawableHeight);
      sound.Play(scene);
      drawTime += Clock::now() - d;
    });
    if (picture && limit && frame + 1 == *limit)
      lastPicture = desktop::ReadFramebufferRgb(geometry.drawableWidth, geometry.drawableHeight);
    const Clock::time_point swapStart = Clock::now();
    window.Swap();
    const Clock::time_point frameEnd = Clock::now();
    drawTime += frameEnd - swapStart;

    if (frame == 0) {
      firstFrameMs = Ms(frameEnd - started);
      std::printf("window: %dx%d pixels, %s\n", geometry.drawableWidth, geometry.drawableHeight,
                  reinterpret_cast<const char*>(glGetString(GL_VERSION)));
      std::fflush(stdout);
    }
    if (bench) timings.Add(Ms(frameEnd - frameStart), Ms(drawTime), CpuMs() - cpuStart);

    if (const int t = rt.GetServices().screen->SleepTimeout(); t != sleepTimeout) {
      sleepTimeout = t;
      t == engine::Screen::NeverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    // Without vsync (a virtual display, some drivers) keep to about 60 frames a second.
    if (!fixedStep && !window.HasVsync()) {
      const double spent = Ms(Clock::now() - frameStart);
      if (spent < 1000.0 / 60.0) SDL_Delay(static_cast<Uint32>(1000.0 / 60.0 - spent));
    }
  }

  if (picture) {
    if (lastPicture.empty()) {
      std::cerr << "sigilcast: the window closed before the last frame; no picture written\n";
      return 1;
    }
    std::string error;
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
