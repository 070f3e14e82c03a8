// The canvas follows the page's size (SDL's resizable window on Emscripten tracks the canvas
// element's CSS size, times the device's pixel ratio), so the game always fills the phone's
// portrait screen.
#include "web/WebGame.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "LogEcho.h"
#include "engine/services/VisitPreferences.h"
#include "Modules.h"
#include "engine/core/Scene.h"
#include "engine/services/Screen.h"
#include "game/flow/CommonSaves.h"
#include "web/BrowserFeedback.h"

namespace app::web {

namespace {
constexpr float kFirstStep = 1.0f / 60.0f;
// A tab in the background gets no frames; coming back must not look like one giant step.
constexpr float kLongestStep = 0.1f;
const std::filesystem::path kAssets = "/assets";
const std::filesystem::path kData = "/data";
}  // namespace

bool WebGame::Start(const Options& o, std::string& error) {
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL: ") + SDL_GetError();
    return false;
  }
  const int cssWidth = EM_ASM_INT({ return Math.max(1, Math.floor(document.getElementById('canvas').clientWidth)); });
  const int cssHeight = EM_ASM_INT({ return Math.max(1, Math.floor(document.getElementById('canvas').clientHeight)); });
  if (!mWindow.Open("Sigilcast", cssWidth, cssHeight, false, error)) return false;

  mStorage = std::make_unique<BrowserStorage>(kData);
  mStorage->Poll();  // what the page loaded from IndexedDB is the baseline
  mRuntime = std::make_unique<engine::Runtime>(engine::Services::Local(kData, kAssets / "Resources"),
                                               engine::RuntimeOptions{kAssets, o.seed});
  engine::Runtime& rt = *mRuntime;
  // The page shows the log on the browser's console: the player never sees it, testers do.
  EchoLog(rt.GetLog(), true);
  rt.GetServices().device = std::make_unique<BrowserFeedback>();
  RegisterEverything(rt);

  mGeometry = mWindow.Geometry();
  rt.GetServices().screen->SetSize(mGeometry.drawableWidth, mGeometry.drawableHeight);
  // The address plays its level for this visit only: a shared link never rewrites the saved game.
  const engine::Preferences* saved = rt.GetServices().preferences.get();
  if (o.level) {
    auto visit = std::make_unique<engine::VisitPreferences>(std::move(rt.GetServices().preferences),
                                                            std::string(game::CommonSaves::PREF_CURRENT_LEVEL), *o.level);
    saved = &visit->Store();
    rt.GetServices().preferences = std::move(visit);
  }
  try {
    rt.LoadScene(o.sceneGiven ? o.scene : GameSceneName(kAssets));
  } catch (const engine::LoadError& e) {
    error = e.what();
    return false;
  }
  mRenderer = std::make_unique<desktop::GlRenderer>(rt.GetLog(), kAssets / "fonts");
  if (!mRenderer->Init(error)) {
    error = "the renderer cannot start: " + error;
    return false;
  }
  mSleepTimeout = engine::Screen::SystemSetting;
  if (!o.record.empty()) mRecorder.emplace(o.record);
  std::printf("saved level: %d\n", saved->GetInt(game::CommonSaves::PREF_CURRENT_LEVEL));
  if (o.level) std::printf("level for this visit: %d\n", *o.level);
  std::printf("window: %dx%d pixels, %s\n", mGeometry.drawableWidth, mGeometry.drawableHeight,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  std::fflush(stdout);
  return true;
}

void WebGame::PollEvents() {
  for (SDL_Event e; SDL_PollEvent(&e);) {
    if (!mSound && (e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN)) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) mSound.emplace();
    }
    const auto outcome = mInput.Handle(e, mRuntime->GetInput(), mGeometry);
    if (outcome.resized) {
      mGeometry = mWindow.Geometry();
      mRuntime->GetServices().screen->SetSize(mGeometry.drawableWidth, mGeometry.drawableHeight);
    }
  }
}

void WebGame::FollowScreenSleep() {
  const int t = mRuntime->GetServices().screen->SleepTimeout();
  if (t == mSleepTimeout) return;
  mSleepTimeout = t;
  // A screen wake lock where the browser has one; it lapses by itself when the tab is hidden.
  EM_ASM({
    if (!navigator.wakeLock) return;
    if ($0) {
      navigator.wakeLock.request('screen').then(function(l) { Module.sigilWakeLock = l; }).catch(function() {});
    } else if (Module.sigilWakeLock) {
      Module.sigilWakeLock.release();
      Module.sigilWakeLock = null;
    }
  }, t == engine::Screen::NeverSleep ? 1 : 0);
}

void WebGame::Frame() {
  const double now = emscripten_get_now();
  const float dt = mFrame == 0 ? kFirstStep : std::clamp(static_cast<float>((now - mPreviousMs) / 1000.0), 0.0f, kLongestStep);
  mPreviousMs = now;
  PollEvents();
  if (mRecorder) mRecorder->BeforeStep(*mRuntime);
  mRuntime->Step(dt, [&](engine::Scene& scene) {
    mRenderer->Draw(scene, mGeometry.drawableWidth, mGeometry.drawableHeight);
    if (mSound) mSound->Play(scene);
  });
  if (mFrame == 0) {
    EM_ASM({ if (Module.sigilFirstFrame) Module.sigilFirstFrame(); });
  }
  ++mFrame;
  FollowScreenSleep();
  if (mFrame % 15 == 0) mStorage->Poll();
}

}  // namespace app::web
