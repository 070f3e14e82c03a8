// DebugDraw: lines and rays game code draws for a while to see what it is doing (a curve,
// an aim), kept per scene with their expiry in game time and drawn by the front end on top.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

class Clock;

struct DebugLine {
  Vector3 start;
  Vector3 end;
  Color color;
  double expiresAt;  // game time; the line is gone at the end of the first frame at or past it
};

/// A line drawn with duration d during a frame at game time t shows in every draw until the
/// end of the first frame whose game time reaches t + d; with d = 0 it shows in that frame's
/// draw only. While the time scale is 0, game time stands and so do the lines.
class DebugDraw final : public SceneSystem {
 public:
  explicit DebugDraw(Scene& scene);

  void OnPhase(FramePhase phase, float deltaTime) override;

  void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color(1.0f), float duration = 0.0f);
  /// From `start` to `start + direction`: the direction's length is the ray's.
  void DrawRay(const Vector3& start, const Vector3& direction, const Color& color = Color(1.0f), float duration = 0.0f);

  std::span<const DebugLine> Lines() const { return mLines; }

 private:
  const Clock& mClock;
  std::vector<DebugLine> mLines;
};

}  // namespace engine
