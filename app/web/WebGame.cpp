// The canvas follows the page's size (SDL's resizable window on Emscripten tracks the canvas
// element's CSS size, times the device's pixel ratio), so the game always fills the phone's
// portrait screen.
#include "web/WebGame.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "GameBoot.h"
#include "engine/core/Runtime.h"
#include "engine/services/Preferences.h"
#include "game/flow/CommonSaves.h"
#include "web/BrowserFeedback.h"

namespace app::web {

namespace {
constexpr float kFirstStep = 1.0f / 60.0f;
// A tab in the background gets no frames; coming back must not look like one giant step.
constexpr float kLongestStep = 0.1f;
const std::filesystem::path kAssets = "/assets";
const std::filesystem::path kData = "/data";

// A screen wake lock where the browser has one; it lapses by itself when the tab is hidden.
void KeepScreenOn(bool on) {
  EM_ASM(
      {
        if (!navigator.wakeLock) return;
        if ($0) {
          navigator.wakeLock.request('screen').then(function(l) { Module.sigilWakeLock = l; }).catch(function(){});
        } else if (Module.sigilWakeLock) {
          Module.sigilWakeLock.release();
          Module.sigilWakeLock = null;
        }
      },
      on ? 1 : 0);
}
}  // namespace

WebGame::WebGame() : mSession(desktop::WindowSession::SoundStart::OnFirstTouch, KeepScreenOn) {}

bool WebGame::Start(const Options& given, std::string& error) {
  const int cssWidth = EM_ASM_INT({ return Math.max(1, Math.floor(document.getElementById('canvas').clientWidth)); });
  const int cssHeight = EM_ASM_INT({ return Math.max(1, Math.floor(document.getElementById('canvas').clientHeight)); });
  if (!mSession.Open("Sigilcast", cssWidth, cssHeight, false, error)) return false;

  mStorage = std::make_unique<BrowserStorage>(kData);
  mStorage->Poll();  // what the page loaded from IndexedDB is the baseline
  // The page's own folders. The log goes to the browser's console: the player never sees it,
  // testers do.
  Options o = given;
  o.assetsDir = kAssets;
  o.dataDir = kData;
  o.log = true;
  if (!o.sceneGiven) o.scene = GameSceneName(kAssets);
  BootSetup setup;
  setup.device = std::make_unique<BrowserFeedback>();
  setup.screen = {mSession.Geometry().drawableWidth, mSession.Geometry().drawableHeight};
  // The address plays its level for this visit only: a shared link never rewrites the saved game.
  setup.levelForThisRunOnly = true;
  std::optional<BootedGame> game = BootGame(o, std::move(setup), error);
  if (!game) return false;
  mRuntime = std::move(game->runtime);
  if (!o.record.empty()) mRecorder.emplace(o.record);
  if (!mSession.Start(*mRuntime, game->assets / "fonts", mRecorder ? &*mRecorder : nullptr, error)) return false;
  std::printf("saved level: %d\n", game->savedGame->GetInt(game::CommonSaves::PREF_CURRENT_LEVEL));
  if (o.level) std::printf("level for this visit: %d\n", *o.level);
  std::printf("%s\n", mSession.Description().c_str());
  std::fflush(stdout);
  return true;
}

void WebGame::Frame() {
  const double now = emscripten_get_now();
  const float dt =
      mFrame == 0 ? kFirstStep : std::clamp(static_cast<float>((now - mPreviousMs) / 1000.0), 0.0f, kLongestStep);
  mPreviousMs = now;
  mSession.PollEvents(*mRuntime);  // a page's canvas is never closed from inside
  mSession.Step(*mRuntime, dt);
  if (mFrame == 0) {
    EM_ASM({
      if (Module.sigilFirstFrame) Module.sigilFirstFrame();
    });
  }
  ++mFrame;
  mSession.FollowScreenSleep(*mRuntime);
  if (mFrame % 15 == 0) mStorage->Poll();
}

}  // namespace app::web
