// Stroke files drawn on the game's draw area at given frames of a picture run (`--stroke`), so
// a picture can show what the game does with a shape the bot would never draw (a fizzle).
// Wraps the run's other extension (the bot), which keeps its turn before each frame; while a
// stroke is being drawn its points go in last, so they are the frame's touch.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "Options.h"
#include "desktop/DesktopRunner.h"
#include "engine/core/Math.h"

namespace app {

class StrokeDrawer final : public WindowExtension {
 public:
  StrokeDrawer(std::vector<Options::StrokeAt> strokes, bool flipY, WindowExtension* inner);

  // Reads every stroke file; a file that cannot be read ends the run with its name and why.
  bool Start(SDL_Window* window, engine::Runtime& runtime, std::string& error) override;
  bool Event(const SDL_Event& e) override { return mInner && mInner->Event(e); }
  void BeforeStep(engine::Runtime& runtime) override;
  void Draw(engine::Scene& scene, int w, int h) override {
    if (mInner) mInner->Draw(scene, w, h);
  }
  void Stop() override {
    if (mInner) mInner->Stop();
  }

  // The stroke's points fitted into `area` (pixels, y up): its box centred on the area's
  // centre, its longer side 60% of the area's shorter one, walked at a quick finger's even
  // pace (one point a frame).
  static std::vector<engine::Vector2> FitToArea(std::vector<engine::Vector2> points, engine::Vector2 areaMin,
                                                engine::Vector2 areaSize);

 private:
  struct Pending {
    std::vector<engine::Vector2> points;  // as read, y up
    std::uint64_t frame = 0;
  };
  std::vector<Options::StrokeAt> mStrokes;
  bool mFlipY = false;
  WindowExtension* mInner = nullptr;
  std::deque<Pending> mPending;         // by frame
  std::deque<engine::Vector2> mFinger;  // the stroke being drawn, one point a frame
  engine::Vector2 mLast{0};             // where the finger is
  bool mLift = false;                   // the last point is drawn: the finger lifts next frame
  std::uint64_t mFrame = 0;
};

}  // namespace app
