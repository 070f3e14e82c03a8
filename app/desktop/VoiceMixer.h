// Mixes the sounds under way into the output stream: a fixed table of voices, each a clip
// from the sound bank at a volume, once or looping. No SDL here; the audio device calls Mix.
// Implements: start, stop, mixing to interleaved stereo with a soft limit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "desktop/SoundBank.h"

namespace app::desktop {

class VoiceMixer {
 public:
  static constexpr std::size_t kVoices = 32;

  // A new voice; when all are busy, the one nearest its end gives way. Returns its id (never 0).
  std::uint32_t Start(const SoundClip& clip, float volume, bool loop);
  // Ends a voice at once (a looping one whose source stopped); unknown ids are ignored.
  void Stop(std::uint32_t id);
  bool IsPlaying(std::uint32_t id) const;
  std::size_t ActiveCount() const;

  // Adds every voice into `stereo` (frames × 2 floats, overwritten) and moves them on.
  void Mix(float* stereo, std::size_t frames);

 private:
  struct Voice {
    const SoundClip* clip = nullptr;
    std::size_t position = 0;
    float volume = 0;
    bool loop = false;
    std::uint32_t id = 0;
  };
  std::array<Voice, kVoices> mVoices{};
  std::uint32_t mNextId = 1;
};

}  // namespace app::desktop
