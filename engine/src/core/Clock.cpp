// Frame and game time.
#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

void Clock::Advance(float realDelta) {
  mUnscaledDelta = std::clamp(realDelta, 0.0f, mMaxDelta);
  mDelta = mUnscaledDelta * mTimeScale;
  mUnscaledTime += mUnscaledDelta;
  mTime += mDelta;
  ++mFrame;
}

}  // namespace engine
