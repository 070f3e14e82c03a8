// Clock: frame time and game time. Game time is frame time scaled by the time scale; a time
// scale of 0 freezes it (and every wait counted in it) while frames go on.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
 public:
  float DeltaTime() const { return mDelta; }  // scaled, this frame
  float UnscaledDeltaTime() const { return mUnscaledDelta; }
  double Time() const { return mTime; }  // game time since the runtime started
  double UnscaledTime() const { return mUnscaledTime; }
  std::uint64_t FrameCount() const { return mFrame; }
  float TimeScale() const { return mTimeScale; }
  void SetTimeScale(float s) { mTimeScale = s < 0 ? 0 : s; }
  // Long frames (a stall, a breakpoint) are cut to this so nothing jumps across the level.
  float MaximumDeltaTime() const { return mMaxDelta; }
  void SetMaximumDeltaTime(float s) { mMaxDelta = s; }

  // Called by the runtime at the start of each frame.
  void Advance(float realDelta);

 private:
  float mDelta = 0, mUnscaledDelta = 0;
  double mTime = 0, mUnscaledTime = 0;
  std::uint64_t mFrame = 0;
  float mTimeScale = 1;
  float mMaxDelta = 1.0f / 3.0f;
};

}  // namespace engine
