// The game's window for one run, as the desktop's frame loop and the browser's animation
// frames both drive it: SDL and the window with its GLES 3 context, the renderer, the sound,
// SDL events into the game's input (a resize gives the game's screen its new size), and the
// screen kept on while the game asks for that. Each loop keeps its own clock and frame count.
// Leans on SdlWindow, GlRenderer, SdlSound and InputBridge.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/GlRenderer.h"
#include "desktop/InputBridge.h"
#include "desktop/SdlSound.h"
#include "desktop/SdlWindow.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace app {

// What a tool adds to a window run (the gesture lab, the template recorder, the bot): it starts
// once the window, its GL context and the scene are up, sees every event before the game does,
// and gets a moment before each frame and one at the draw moment, after the scene is drawn.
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

namespace desktop {

class WindowSession {
 public:
  // Sound from the start, or from the player's first touch, click or key: browsers let a page
  // make sound only after one.
  enum class SoundStart { AtOnce, OnFirstTouch };
  // How the platform keeps the screen on (true) or lets it sleep again (false).
  using KeepAwake = std::function<void(bool)>;

  // `keepAwake` empty: SDL's screen saver, off while the game keeps the screen on.
  explicit WindowSession(SoundStart sound = SoundStart::AtOnce, KeepAwake keepAwake = {});
  // Stops a started extension while the GL context still exists. The runtime it drew goes first.
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // SDL's events and the window with its context. False, with the reason, when no window can
  // be had here.
  bool Open(const std::string& title, int width, int height, bool fullscreen, std::string& error);
  // Window units and drawable pixels as of the last resize; the game's screen is this size.
  const ScreenGeometry& Geometry() const { return mGeometry; }
  // Once the scene is loaded: the renderer (fonts from `fonts`), the sound unless it waits for
  // a touch, then `extension` (may be null), which joins every frame from then on. False, with
  // the reason, when one of them cannot start.
  bool Start(engine::Runtime& runtime, const std::filesystem::path& fonts, WindowExtension* extension,
             std::string& error);
  // The frame's events into the game's input, each offered to the extension first. False once
  // the window has been closed.
  bool PollEvents(engine::Runtime& runtime);
  // One step of the game of `dt` seconds, the extension's moment before it; the step's draw
  // moment renders the scene, lets the extension draw over it and plays the new sounds.
  // Returns how long the draw moment took.
  std::chrono::steady_clock::duration Step(engine::Runtime& runtime, float dt);
  // After a step: the screen stays on while the game asks for that, and may sleep again after.
  void FollowScreenSleep(engine::Runtime& runtime);
  // "window: 540x960 pixels, <the GL version>", the line a run prints once it draws.
  std::string Description() const;
  SdlWindow& Window() { return mWindow; }

 private:
  // SDL itself, quit after everything below has closed.
  struct Sdl {
    bool ok = false;
    ~Sdl();
  };
  Sdl mSdl;
  SdlWindow mWindow;
  std::unique_ptr<GlRenderer> mRenderer;
  std::optional<SdlSound> mSound;
  InputBridge mInput;
  ScreenGeometry mGeometry;
  SoundStart mSoundStart;
  KeepAwake mKeepAwake;
  WindowExtension* mExtension = nullptr;  // started; stopped with the session
  int mSleepTimeout;
};

}  // namespace desktop
}  // namespace app
