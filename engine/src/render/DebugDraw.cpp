// Debug lines with their expiry in game time, dropped at the end of the frame they run out.
#include "engine/render/DebugDraw.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
constexpr double kTimeSlack = 1e-6;  // as for timed waits: 60 frames of 1/60 s make a second
}

DebugDraw::DebugDraw(Scene& scene) : mClock(scene.GetRuntime().GetClock()) {}

void DebugDraw::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration) {
  mLines.push_back({start, end, color, mClock.Time() + std::max(0.0f, duration)});
}

void DebugDraw::DrawRay(const Vector3& start, const Vector3& direction, const Color& color, float duration) {
  DrawLine(start, start + direction, color, duration);
}

void DebugDraw::OnPhase(FramePhase phase, float) {
  if (phase != FramePhase::EndOfFrame) return;
  const double now = mClock.Time() + kTimeSlack;
  std::erase_if(mLines, [now](const DebugLine& l) { return l.expiresAt <= now; });
}

}  // namespace engine
