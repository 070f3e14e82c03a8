// The desktop front end: the game in an SDL window drawn with OpenGL ES 3, with mouse and
// touch input, synthesised sound and controller rumble.
// Implements: the frame loop, --screenshot and --bench-frames.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <chrono>
#include <optional>
#include <string>

#include "Options.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace app {

// What a tool adds to a window run (the gesture lab, the template recorder): it starts once the
// window, its GL context and the scene are up, sees every event before the game does, and gets
// a moment before each frame and one at the draw moment, after the scene is drawn.
class WindowExtension {
 public:
  virtual ~WindowExtension() = default;
  // False, with the reason in `error`, ends the run before the first frame.
  virtual bool Start(SDL_Window*, engine::Runtime&, std::string& /*error*/) { return true; }
  // True keeps the event from the game.
  virtual bool Event(const SDL_Event&) { return false; }
  // Before each frame's step, on whatever scene is loaded by then.
  virtual void BeforeStep(engine::Runtime&) {}
  // After the scene is drawn, before the swap.
  virtual void Draw(engine::Scene&, int /*drawableWidth*/, int /*drawableHeight*/) {}
  // At the end of a run that started it, while the GL context still exists.
  virtual void Stop() {}
};

// Runs the game in a window until it is closed (or for --frames frames) and returns the exit
// code. Returns nothing, with the reason in `whyNot`, when no window can be opened here, so
// the caller can run headless instead. `started` is when the process began, for the bench.
// `extension`, when given, joins the run as described above.
std::optional<int> RunDesktop(const Options& options, std::chrono::steady_clock::time_point started,
                              std::string& whyNot, WindowExtension* extension = nullptr);

}  // namespace app
