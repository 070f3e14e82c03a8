// StrokeDrawer: stroke files as one finger on the draw area, one point a frame.
#include "desktop/StrokeDrawer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/gesture/TemplateReader.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MenuGame.h"

namespace app {

namespace {

// A brisk stroke across a phone: about 18 px a frame at 60 Hz.
constexpr float kStep = 18.0f;
constexpr float kFill = 0.6f;
// As --classify: a hand-drawn stroke holds a few hundred points.
constexpr std::size_t kMaxStrokePoints = 2000;

}  // namespace

// inner may be null and is not owned: nothing here deletes it, so it must stay alive while this
// object is in use.
StrokeDrawer::StrokeDrawer(std::vector<Options::StrokeAt> strokes, bool flipY, WindowExtension* inner)
    : mStrokes(std::move(strokes)), mFlipY(flipY), mInner(inner) {}

// Reads all the files before the inner extension starts, so a bad file ends the run without having
// started it.
bool StrokeDrawer::Start(SDL_Window* window, engine::Runtime& runtime, std::string& error) {
  // BeforeStep looks only at the front of the queue, so strokes must be in frame order; the stable
  // sort keeps those for the same frame in the order given.
  std::stable_sort(mStrokes.begin(), mStrokes.end(),
                   [](const Options::StrokeAt& a, const Options::StrokeAt& b) { return a.frame < b.frame; });
  for (const Options::StrokeAt& s : mStrokes) {
    std::string why;
    const auto data = engine::gesture::ParseTemplateFile(s.file, why);
    if (!data || data->Points.empty() || data->Points.size() > kMaxStrokePoints) {
      error = "--stroke: " + (data ? s.file.string() + ": " + std::to_string(data->Points.size()) +
                                         " points; a stroke file holds 1 to " + std::to_string(kMaxStrokePoints)
                                   : why);
      return false;
    }
    Pending p{{}, s.frame};
    for (const auto& point : data->Points) p.points.emplace_back(point.X, mFlipY ? -point.Y : point.Y);
    mPending.push_back(std::move(p));
  }
  return !mInner || mInner->Start(window, runtime, error);
}

std::vector<engine::Vector2> StrokeDrawer::FitToArea(std::vector<engine::Vector2> points, engine::Vector2 areaMin,
                                                     engine::Vector2 areaSize) {
  if (points.empty()) return points;
  engine::Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const auto& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float side = std::max(hi.x - lo.x, hi.y - lo.y);
  // One scale for both axes keeps the shape's proportions: a 1000 x 600 area makes the longer side
  // 360 px. A box with no size, a dot, keeps scale 1 rather than dividing by zero.
  const float scale = side > 0 ? kFill * std::min(areaSize.x, areaSize.y) / side : 1.0f;
  const engine::Vector2 from = (lo + hi) * 0.5f, to = areaMin + areaSize * 0.5f;
  // Points every kStep along the stroke, whatever the file's spacing: the pace of a finger.
  std::vector<engine::Vector2> out{to + (points.front() - from) * scale};
  float carried = 0;  // distance walked since the last point put out
  for (std::size_t i = 1; i < points.size(); ++i) {
    const engine::Vector2 a = to + (points[i - 1] - from) * scale, b = to + (points[i] - from) * scale;
    const float length = glm::length(b - a);
    // How far into this segment the next point falls. From carried 0, a 25 px segment puts one out
    // at 18 and carries 7, so the next segment's first falls at 11. A segment too short for a
    // point just adds its length to carried.
    float at = kStep - carried;
    for (; at <= length; at += kStep) out.push_back(a + (b - a) * (at / length));
    carried = length - (at - kStep);
  }
  const engine::Vector2 end = to + (points.back() - from) * scale;
  // The walk can stop almost a step short, so the true end is added unless a point already lies
  // within half a pixel.
  if (glm::length(end - out.back()) > 0.5f) out.push_back(end);
  return out;
}

void StrokeDrawer::BeforeStep(engine::Runtime& runtime) {
  if (mInner) mInner->BeforeStep(runtime);
  const std::uint64_t frame = mFrame++;
  engine::Input& input = runtime.GetInput();
  // A stroke that falls due while another is being drawn waits and starts late; testing for the
  // exact frame would lose it.
  if (mFinger.empty() && !mPending.empty() && mPending.front().frame <= frame) {
    // Fitted to where the draw area is now; without one (a menu) the stroke goes mid-screen.
    engine::Vector2 min(0), size(static_cast<float>(runtime.GetServices().screen->Width()),
                                 static_cast<float>(runtime.GetServices().screen->Height()));
    // The game, its draw area or the RectTransform may be absent; the whole screen then stands in.
    if (game::MenuGame::instance && game::MenuGame::instance->DrawArea)
      if (auto* rect = game::MenuGame::instance->DrawArea->GetGameObject().GetComponent<engine::RectTransform>()) {
        const engine::UiRect r = rect->GetScreenRect();
        min = r.min, size = r.size;
      }
    // The points are moved out here, so the entry must be popped straight after.
    for (const auto& p : FitToArea(std::move(mPending.front().points), min, size)) mFinger.push_back(p);
    mPending.pop_front();
  }
  if (!mFinger.empty()) {
    mLast = mFinger.front();
    mFinger.pop_front();
    input.FeedPointer(true, mLast);
    mLift = mFinger.empty();
  } else if (mLift) {
    // Let go where the finger last was. Clearing mLift makes this happen once per lift.
    input.FeedPointer(false, mLast);
    mLift = false;
  }
}

}  // namespace app
