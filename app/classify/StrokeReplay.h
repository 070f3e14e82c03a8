// StrokeReplay: one game runtime holding the draw surface and the template store, kept for many
// strokes, so replaying a stroke costs the stroke and not a fresh game. Leans on DrawSurfaceScene.
#pragma once

#include <filesystem>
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
  // Loads the game's text assets from assets/Resources (the templates from `resources`/Data/Old/
  // when given); with `playerData`, the template store uses that data folder's kept strokes too.
  // Nothing is written anywhere. On failure Error() says why and Replay must not be called.
  explicit StrokeReplay(const std::filesystem::path& resources = {}, const std::filesystem::path& playerData = {});
  ~StrokeReplay();
  StrokeReplay(const StrokeReplay&) = delete;
  StrokeReplay& operator=(const StrokeReplay&) = delete;

  const std::string& Error() const { return mError; }
  // Lines the template store logged about templates it left out, for the terminal.
  std::vector<std::string> SkippedTemplates() const;
  // The screen's centre in pixels, where a stroke's box centre goes.
  engine::Vector2 ScreenCentre() const;
  // Feeds `path` (screen pixels) as one touch, one point per 60 Hz frame, lifts it and classifies
  // the trail the draw surface made. Each call starts from a clear surface. With `times` (ms, one
  // per point) the points arrive as a window gets a finger: every event up to a frame's time
  // before that frame, so the draw surface sees only where the finger is when the frame runs.
  game::GestureResult Replay(const std::vector<engine::Vector2>& path, const std::vector<double>* times = nullptr);

 private:
  std::unique_ptr<engine::Runtime> mRuntime;
  StrokeCollector* mCollector = nullptr;
  std::string mError;
};

}  // namespace app
