// Fixed 60 Hz frames for a runtime the test or bench owns: one frame, n frames, or frames until
// a condition holds. Leans on nothing but the runtime, so benches use it without GoogleTest.
#pragma once

#include "engine/core/Runtime.h"

namespace sigiltest {

inline constexpr float kFrame = 1.0f / 60.0f;

inline void Frames(engine::Runtime& rt, int n, float dt = kFrame) {
  for (int i = 0; i < n; ++i) rt.Step(dt);
}

// Steps until `done` holds (checked after each frame); the number of frames it took, or -1.
template <class F>
int FramesUntil(engine::Runtime& rt, F done, int limit = 1200) {
  for (int i = 1; i <= limit; ++i) {
    rt.Step(kFrame);
    if (done()) return i;
  }
  return -1;
}

}  // namespace sigiltest
