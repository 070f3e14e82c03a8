// Each element sounds like what it does: earth thuds, air whooshes, fire crackles, water
// bubbles down, electricity buzzes. Noise comes from a fixed-seed generator, so every run
// sounds the same; each clip is scaled to one peak level and faded at both ends (no clicks).
#include "desktop/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace app::desktop {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A 64-bit linear congruential generator whose state wraps modulo 2^64. Make starts a fresh one
// for each clip, so adding or reordering clips leaves the noise in the others unchanged.
class Noise {
 public:
  float Next() {  // -1..1
    mState = mState * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(static_cast<std::uint32_t>(mState >> 33)) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint64_t mState = 0x5161u;
};

// One-pole low pass, for rumbles and hisses.
struct LowPass {
  // k is the share of the gap to the input closed per sample; smaller is duller. 0.02 at 48000
  // samples a second cuts off near 0.02 * 48000 / 2π, about 150 Hz.
  float k, y = 0;
  float operator()(float x) { return y += k * (x - y); }
};

// Calls f once per sample, in time order, because the filters and Glide carry state from one call
// to the next. f may return any level: the loudest sample found sets the gain afterwards.
SoundClip Make(std::string name, float seconds, float peak, const std::function<float(float t, Noise&)>& f) {
  SoundClip clip{std::move(name), {}};
  const auto n = static_cast<std::size_t>(seconds * SoundBank::kRate);
  clip.samples.resize(n);
  Noise noise;
  // Starts above zero so that a silent clip does not divide by zero below.
  float top = 1e-6f;
  for (std::size_t i = 0; i < n; ++i) {
    clip.samples[i] = f(static_cast<float>(i) / SoundBank::kRate, noise);
    top = std::max(top, std::fabs(clip.samples[i]));
  }
  // 48000 / 400 is 120 samples; half the clip is the cap, so the two ramps cannot overlap.
  const std::size_t fade = std::min<std::size_t>(n / 2, SoundBank::kRate / 400);  // 2.5 ms
  for (std::size_t i = 0; i < n; ++i) {
    float g = peak / top;
    if (i < fade) g *= static_cast<float>(i) / static_cast<float>(fade);
    // The last sample gets gain 0, as the first does. With a fade of 0 neither branch is taken, so
    // nothing divides by it.
    if (n - i <= fade) g *= static_cast<float>(n - i - 1) / static_cast<float>(fade);
    clip.samples[i] *= g;
  }
  return clip;
}

float Decay(float t, float rate) { return std::exp(-t * rate); }

// A tone whose frequency glides from f0 to f1 over `seconds`, phase kept continuous.
std::function<float(float, Noise&)> Glide(float f0, float f1, float seconds, float decay) {
  // The phase lives in the closure and adds up sample by sample, so the pitch heard is f itself:
  // 900 to 300 over 0.5 s is 600 Hz at 0.25 s.
  return [=, phase = 0.0f](float t, Noise&) mutable {
    const float f = f0 + (f1 - f0) * std::min(1.0f, t / seconds);
    phase += kTwoPi * f / SoundBank::kRate;
    return std::sin(phase) * Decay(t, decay);
  };
}

// Notes one after another, each a soft bell.
std::function<float(float, Noise&)> Melody(std::vector<float> notes, float step) {
  return [=](float t, Noise&) {
    float v = 0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
      const float local = t - step * static_cast<float>(i);
      if (local < 0) break;
      // The last note fades more slowly, to fill the clip's tail: in "win" it starts at 0.42 s of
      // 1.3.
      const float env = Decay(local, i + 1 == notes.size() ? 2.5f : 6.0f);
      v += env * (std::sin(kTwoPi * notes[i] * local) + 0.3f * std::sin(kTwoPi * 2 * notes[i] * local));
    }
    return v;
  };
}

}  // namespace

SoundBank::SoundBank() {
  // Each lambda captures its own copy of a filter, so hitLp starts from zero in all three clips
  // that use it.
  LowPass earthLp{0.02f}, airLp{0.08f}, fireLp{0.3f}, hitLp{0.05f};
  mClips.push_back(Make("cast_earth", 0.55f, 0.9f, [=](float t, Noise& n) mutable {
    // With the falling frequency multiplied by t, the pitch heard drops twice as fast as written:
    // 70 - 60t Hz, about 37 at the end. The same goes for hit, fizzle and struck.
    return (std::sin(kTwoPi * (70 - 30 * t) * t) * 0.8f + earthLp(n.Next()) * 3.0f) * Decay(t, 7);
  }));
  mClips.push_back(Make("cast_air", 0.6f, 0.6f, [=](float t, Noise& n) mutable {
    // Half a sine over 0.6 s, which must match the clip's length to end in silence. It drives
    // loudness and k alike.
    const float swell = std::sin(std::numbers::pi_v<float> * t / 0.6f);
    airLp.k = 0.04f + 0.12f * swell;
    return airLp(n.Next()) * swell;
  }));
  mClips.push_back(Make("cast_fire", 0.7f, 0.7f, [=](float t, Noise& n) mutable {
    const float crackle = n.Next() > 0.985f ? n.Next() * 4.0f : 0.0f;
    return (fireLp(n.Next()) * 0.7f + crackle) * std::min(1.0f, t * 30) * Decay(t, 3.5f);
  }));
  {
    auto drop = Glide(900, 300, 0.5f, 4);
    mClips.push_back(Make("cast_water", 0.6f, 0.7f, [=](float t, Noise& n) mutable {
      return drop(t, n) * (0.6f + 0.4f * std::sin(kTwoPi * 18 * t));
    }));
  }
  mClips.push_back(Make("cast_electric", 0.5f, 0.55f, [](float t, Noise& n) {
    const float buzz = std::sin(kTwoPi * 110 * t) > 0 ? 1.0f : -1.0f;
    const float zap = n.Next() > 0.97f ? n.Next() : 0.0f;
    return (buzz * 0.5f + zap * 2.0f) * (0.7f + 0.3f * std::sin(kTwoPi * 9 * t)) * Decay(t, 4);
  }));
  mClips.push_back(Make("hit", 0.18f, 0.9f, [=](float t, Noise& n) mutable {
    return (std::sin(kTwoPi * (160 - 300 * t) * t) + hitLp(n.Next()) * 2.0f) * Decay(t, 25);
  }));
  mClips.push_back(Make("death", 0.8f, 0.7f, Glide(420, 90, 0.8f, 3)));
  mClips.push_back(Make("win", 1.3f, 0.6f, Melody({523.3f, 659.3f, 784.0f, 1046.5f}, 0.14f)));
  mClips.push_back(Make("lose", 1.3f, 0.6f, Melody({392.0f, 349.2f, 311.1f, 261.6f}, 0.2f)));
  // A soft falling puff: the stroke came to nothing.
  mClips.push_back(Make("fizzle", 0.22f, 0.35f, [=](float t, Noise& n) mutable {
    return (std::sin(kTwoPi * (520 - 900 * t) * t) * 0.6f + hitLp(n.Next()) * 0.5f) * Decay(t, 14);
  }));
  // A heavy thud: the player is struck.
  mClips.push_back(Make("struck", 0.45f, 0.95f, [=](float t, Noise& n) mutable {
    return (std::sin(kTwoPi * (90 - 60 * t) * t) * 1.2f + hitLp(n.Next()) * 2.5f) * Decay(t, 9);
  }));
  mClips.push_back(
      Make("button", 0.07f, 0.5f, [](float t, Noise&) { return std::sin(kTwoPi * 1400 * t) * Decay(t, 60); }));
  // Kept out of mClips, so Clips() does not list it.
  mDefault = Make("", 0.2f, 0.35f, [](float t, Noise&) { return std::sin(kTwoPi * 660 * t) * Decay(t, 18); });
}

const SoundClip& SoundBank::Find(std::string_view name) const {
  for (const SoundClip& c : mClips)
    if (c.name == name) return c;
  return mDefault;
}

}  // namespace app::desktop
