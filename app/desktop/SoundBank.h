// The game's sounds, synthesised at start-up from a few oscillators and noise: no sound files.
// Implements: one mono clip per name, and a soft blip for names the bank does not know.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app::desktop {

struct SoundClip {
  std::string name;
  std::vector<float> samples;  // mono, -1..1, at SoundBank::kRate
};

class SoundBank {
 public:
  static constexpr int kRate = 48000;

  SoundBank();

  // "cast_earth", "cast_air", "cast_fire", "cast_water", "cast_electric", "hit", "death", "win",
  // "lose", "button"; anything else gives the default blip.
  const SoundClip& Find(std::string_view name) const;
  const SoundClip& Default() const { return mDefault; }
  const std::vector<SoundClip>& Clips() const { return mClips; }

 private:
  std::vector<SoundClip> mClips;
  SoundClip mDefault;
};

}  // namespace app::desktop
