// The game in a browser tab: the desktop front end's window, renderer, input and sound on SDL's
// Emscripten backend, stepped once per animation frame instead of from a loop of its own.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Options.h"
#include "desktop/TemplateRecorder.h"
#include "desktop/WindowSession.h"
#include "engine/core/Runtime.h"
#include "web/BrowserStorage.h"

namespace app::web {

class WebGame {
 public:
  WebGame();
  // Opens the canvas, boots the game; false with the reason when the page cannot run it.
  bool Start(const Options& options, std::string& error);
  // One animation frame: events, one step of the game, the draw, storage write-back.
  void Frame();

 private:
  std::optional<TemplateRecorder> mRecorder;  // ?record=NAME: strokes become template files
  // Browsers let a page make sound only after the player touched it, so the sound opens then.
  desktop::WindowSession mSession;
  std::unique_ptr<engine::Runtime> mRuntime;
  std::unique_ptr<BrowserStorage> mStorage;
  double mPreviousMs = 0;
  std::uint64_t mFrame = 0;
};

}  // namespace app::web
