// Voice table and mixing. Sums above full scale bend smoothly instead of clipping, so a burst
// of hits in one frame stays a loud sound rather than a crackle.
#include "desktop/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace app::desktop {

std::uint32_t VoiceMixer::Start(const SoundClip& clip, float volume, bool loop) {
  if (clip.samples.empty()) return 0;
  Voice* slot = nullptr;
  for (Voice& v : mVoices)
    if (!v.clip) {
      slot = &v;
      break;
    }
  if (!slot) {  // all busy: the non-looping voice with the least left to play goes
    std::size_t least = SIZE_MAX;
    for (Voice& v : mVoices) {
      const std::size_t left = v.loop ? SIZE_MAX - 1 : v.clip->samples.size() - v.position;
      if (left < least) least = left, slot = &v;
    }
    if (!slot) slot = &mVoices[0];
  }
  *slot = {&clip, 0, std::clamp(volume, 0.0f, 1.0f), loop, mNextId};
  if (++mNextId == 0) mNextId = 1;
  return slot->id;
}

void VoiceMixer::Stop(std::uint32_t id) {
  for (Voice& v : mVoices)
    if (v.clip && v.id == id) v.clip = nullptr;
}

bool VoiceMixer::IsPlaying(std::uint32_t id) const {
  return std::any_of(mVoices.begin(), mVoices.end(), [&](const Voice& v) { return v.clip && v.id == id; });
}

std::size_t VoiceMixer::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(mVoices.begin(), mVoices.end(), [](const Voice& v) { return v.clip; }));
}

void VoiceMixer::Mix(float* stereo, std::size_t frames) {
  std::fill(stereo, stereo + frames * 2, 0.0f);
  for (Voice& v : mVoices) {
    if (!v.clip) continue;
    const std::vector<float>& s = v.clip->samples;
    for (std::size_t f = 0; f < frames; ++f) {
      if (v.position >= s.size()) {
        if (!v.loop) {
          v.clip = nullptr;
          break;
        }
        v.position = 0;
      }
      const float x = s[v.position++] * v.volume;
      stereo[f * 2] += x;
      stereo[f * 2 + 1] += x;
    }
    if (v.clip && !v.loop && v.position >= s.size()) v.clip = nullptr;
  }
  for (std::size_t i = 0; i < frames * 2; ++i) {
    const float x = stereo[i];
    stereo[i] = std::fabs(x) <= 0.8f ? x : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) / 0.2f), x);
  }
}

}  // namespace app::desktop
