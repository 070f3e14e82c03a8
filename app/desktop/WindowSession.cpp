// One window session: what both frame loops do between their clocks, written once, so a
// resize or a change of the game's screen-sleep setting is handled the same on both platforms.
#include "desktop/WindowSession.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/Screen.h"

namespace app::desktop {

namespace {
using Clock = std::chrono::steady_clock;

bool IsTouch(const SDL_Event& e) {
  return e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN;
}
}  // namespace

// Open sets ok only when SDL_Init succeeds, so a session that never opened, or failed to, does not
// call SDL_Quit.
WindowSession::Sdl::~Sdl() {
  if (ok) SDL_Quit();
}

// mSleepTimeout starts at SystemSetting, so FollowScreenSleep leaves the platform alone until the
// game asks for something else.
WindowSession::WindowSession(SoundStart sound, KeepAwake keepAwake)
    : mSoundStart(sound), mKeepAwake(std::move(keepAwake)), mSleepTimeout(engine::Screen::SystemSetting) {
  // Calling an empty std::function throws, so the fallback is filled in here and FollowScreenSleep
  // can call mKeepAwake unchecked.
  if (!mKeepAwake) mKeepAwake = [](bool awake) { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); };
}

// This body runs before the members are destroyed, so mWindow is still there while the extension
// stops.
WindowSession::~WindowSession() {
  if (mExtension) mExtension->Stop();
}

bool WindowSession::Open(const std::string& title, int width, int height, bool fullscreen, std::string& error) {
  // The other subsystems are opened by their users (the window, the sound, the haptics).
  mSdl.ok = SDL_Init(SDL_INIT_EVENTS) == 0;
  if (!mSdl.ok) {
    error = std::string("SDL: ") + SDL_GetError();
    return false;
  }
  if (!mWindow.Open(title, width, height, fullscreen, error)) return false;
  // Start and Step need a size before any resize event has come, so it is read once here.
  mGeometry = mWindow.Geometry();
  return true;
}

// Needs a successful Open first. mExtension is set only after the extension has started, so one
// that fails gets no events, frames or Stop.
bool WindowSession::Start(engine::Runtime& rt, const std::filesystem::path& fonts, WindowExtension* extension,
                          std::string& error) {
  mRenderer = std::make_unique<GlRenderer>(rt.GetLog(), fonts);
  if (!mRenderer->Init(error)) {
    error = "the renderer cannot start: " + error;
    return false;
  }
  if (mSoundStart == SoundStart::AtOnce) mSound.emplace();
  if (extension && !extension->Start(mWindow.Handle(), rt, error)) return false;
  mExtension = extension;
  return true;
}

bool WindowSession::PollEvents(engine::Runtime& rt) {
  bool open = true;
  for (SDL_Event e; SDL_PollEvent(&e);) {
    // A failed audio start leaves mSound empty, so the next press tries again. This stands before
    // the extension's turn, so a press the extension keeps still starts the sound.
    if (mSoundStart == SoundStart::OnFirstTouch && !mSound && IsTouch(e) && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
      mSound.emplace();
    // A kept event skips mInput altogether, including its quit and resize outcomes.
    if (mExtension && mExtension->Event(e)) continue;
    const InputBridge::Outcome outcome = mInput.Handle(e, rt.GetInput(), mGeometry);
    if (outcome.quit) open = false;
    if (outcome.resized) {
      mGeometry = mWindow.Geometry();
      rt.GetServices().screen->SetSize(mGeometry.drawableWidth, mGeometry.drawableHeight);
    }
  }
  return open;
}

// Returns zero if the runtime does not reach its draw callback during this step.
Clock::duration WindowSession::Step(engine::Runtime& rt, float dt) {
  Clock::duration drawing{};
  if (mExtension) mExtension->BeforeStep(rt);
  rt.Step(dt, [&](engine::Scene& scene) {
    const Clock::time_point start = Clock::now();
    mRenderer->Draw(scene, mGeometry.drawableWidth, mGeometry.drawableHeight);
    if (mExtension) mExtension->Draw(scene, mGeometry.drawableWidth, mGeometry.drawableHeight);
    if (mSound) mSound->Play(scene);
    drawing += Clock::now() - start;
  });
  return drawing;
}

// Acts on changes only: going from SystemSetting to NeverSleep calls mKeepAwake(true) once, and
// leaving NeverSleep calls it with false.
void WindowSession::FollowScreenSleep(engine::Runtime& rt) {
  const int timeout = rt.GetServices().screen->SleepTimeout();
  if (timeout == mSleepTimeout) return;
  mSleepTimeout = timeout;
  mKeepAwake(timeout == engine::Screen::NeverSleep);
}

// glGetString needs a current GL context, so call this only after Open has succeeded.
std::string WindowSession::Description() const {
  return "window: " + std::to_string(mGeometry.drawableWidth) + "x" + std::to_string(mGeometry.drawableHeight) +
         " pixels, " + reinterpret_cast<const char*>(glGetString(GL_VERSION));
}

}  // namespace app::desktop
