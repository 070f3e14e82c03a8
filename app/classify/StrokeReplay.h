// StrokeReplay: one game runtime holding the draw surface and the template store, kept for many
// strokes, so replaying a stroke costs the stroke and not a fresh game. Leans on DrawSurfaceScene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/drawing/GestureResult.h"

namespace engine {
class Runtime;
}

namespace app {

class StrokeCollector;

class StrokeReplay {
 public:
  // Loads the game's text assets from assets/Resources; nothing is written anywhere. On failure
  // Error() says why and Replay must not be called.
  StrokeReplay();
  ~StrokeReplay();
  StrokeReplay(const StrokeReplay&) = delete;
  StrokeReplay& operator=(const StrokeReplay&) = delete;

  const std::string& Error() const { return mError; }
  // Lines the template store logged about templates it left out, for the terminal.
  std::vector<std::string> SkippedTemplates() const;
  // The screen's centre in pixels, where a stroke's box centre goes.
  engine::Vector2 ScreenCentre() const;
  // Feeds `path` (screen pixels) as one touch, one point per 60 Hz frame, lifts it and classifies
  // the trail the draw surface made. Each call starts from a clear surface.
  game::GestureResult Replay(const std::vector<engine::Vector2>& path);

 private:
  std::unique_ptr<engine::Runtime> mRuntime;
  StrokeCollector* mCollector = nullptr;
  std::string mError;
};

}  // namespace app
