// The game in a browser tab: the desktop front end's window, renderer, input and sound on SDL's
// Emscripten backend, stepped once per animation frame instead of from a loop of its own.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Options.h"
#include "desktop/GlRenderer.h"
#include "desktop/InputBridge.h"
#include "desktop/SdlSound.h"
#include "desktop/SdlWindow.h"
#include "desktop/TemplateRecorder.h"
#include "engine/core/Runtime.h"
#include "web/BrowserStorage.h"

namespace app::web {

class WebGame {
 public:
  // Opens the canvas, loads the scene; false with the reason when the page cannot run the game.
  bool Start(const Options& options, std::string& error);
  // One animation frame: events, one step of the game, the draw, storage write-back.
  void Frame();

 private:
  void PollEvents();
  void FollowScreenSleep();

  desktop::SdlWindow mWindow;
  std::unique_ptr<engine::Runtime> mRuntime;
  std::unique_ptr<desktop::GlRenderer> mRenderer;
  // Browsers let a page make sound only after the player touched it, so the device opens then.
  std::optional<desktop::SdlSound> mSound;
  desktop::InputBridge mInput;
  desktop::ScreenGeometry mGeometry;
  std::unique_ptr<BrowserStorage> mStorage;
  std::optional<TemplateRecorder> mRecorder;  // ?record=NAME: strokes become template files
  double mPreviousMs = 0;
  std::uint64_t mFrame = 0;
  int mSleepTimeout = 0;
};

}  // namespace app::web
