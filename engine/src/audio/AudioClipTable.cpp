// Clip lengths by name with a default for the rest.
#include "engine/audio/AudioClipTable.h"

#include <cmath>

namespace engine {

float AudioClipTable::Length(std::string_view clip) const {
  auto it = mLengths.find(clip);
  return it == mLengths.end() ? mDefault : it->second;
}

void AudioClipTable::SetLength(std::string clip, float seconds) {
  if (std::isfinite(seconds) && seconds > 0.0f) mLengths[std::move(clip)] = seconds;
}

void AudioClipTable::SetDefaultLength(float seconds) {
  if (std::isfinite(seconds) && seconds > 0.0f) mDefault = seconds;
}

}  // namespace engine
