// The synthesised sounds and the voice mixer: every clip the game names is a real, distinct,
// click-free sound; voices end, loop, stop and give way as the game expects.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "desktop/SoundBank.h"
#include "desktop/VoiceMixer.h"

namespace {

using app::desktop::SoundBank;
using app::desktop::SoundClip;
using app::desktop::VoiceMixer;

const char* const kNames[] = {"cast_earth", "cast_air", "cast_fire", "cast_water", "cast_electric",
                              "hit",        "death",    "win",       "lose",       "button"};

TEST(SoundBank, EveryNamedClipIsAnAudibleBoundedDistinctSound) {
  const SoundBank bank;
  std::vector<const SoundClip*> seen;
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    const SoundClip& c = bank.Find(name);
    ASSERT_EQ(c.name, name);
    ASSERT_GT(c.samples.size(), static_cast<std::size_t>(SoundBank::kRate / 100));
    EXPECT_LT(c.samples.size(), static_cast<std::size_t>(SoundBank::kRate * 2));  // effects are short
    double energy = 0;
    float peak = 0;
    for (float s : c.samples) {
      ASSERT_TRUE(std::isfinite(s));
      energy += s * s;
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(std::sqrt(energy / c.samples.size()), 0.01);
    EXPECT_LT(std::fabs(c.samples.front()), 1e-3f);  // faded in and out: no click at either end
    EXPECT_LT(std::fabs(c.samples.back()), 1e-3f);
    for (const SoundClip* other : seen) EXPECT_NE(c.samples, other->samples) << other->name;
    seen.push_back(&c);
  }
  EXPECT_EQ(&bank.Find("no_such_clip"), &bank.Default());
  EXPECT_FALSE(bank.Default().samples.empty());
}

SoundClip Ramp(std::size_t n) {
  SoundClip c{"ramp", {}};
  for (std::size_t i = 0; i < n; ++i) c.samples.push_back(0.5f * static_cast<float>(i + 1) / static_cast<float>(n));
  return c;
}

TEST(VoiceMixer, VoicesAddUpEndLoopAndStop) {
  const SoundClip ramp = Ramp(100);
  VoiceMixer mixer;
  std::vector<float> out(2 * 150);
  const auto once = mixer.Start(ramp, 0.5f, false);
  const auto loop = mixer.Start(ramp, 1.0f, true);
  mixer.Mix(out.data(), 150);
  EXPECT_FLOAT_EQ(out[0], ramp.samples[0] * 1.5f);
  EXPECT_FLOAT_EQ(out[1], out[0]);  // the same on both sides
  EXPECT_FLOAT_EQ(out[2 * 99], ramp.samples[99] * 1.5f);
  EXPECT_FLOAT_EQ(out[2 * 100], ramp.samples[0]);  // the one-shot is over, the loop starts again
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(loop));
  mixer.Stop(loop);
  mixer.Mix(out.data(), 10);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(mixer.ActiveCount(), 0u);
}

TEST(VoiceMixer, AFullTableMakesRoomAndLoudSumsStayInRange) {
  const SoundClip loud{"loud", std::vector<float>(1000, 1.0f)};
  VoiceMixer mixer;
  std::uint32_t last = 0;
  for (int i = 0; i < 40; ++i) last = mixer.Start(loud, 1.0f, false);
  EXPECT_EQ(mixer.ActiveCount(), VoiceMixer::kVoices);
  EXPECT_TRUE(mixer.IsPlaying(last));  // the newest sound is heard
  std::vector<float> out(2 * 64);
  mixer.Mix(out.data(), 64);
  for (float s : out) EXPECT_LE(std::fabs(s), 1.0f);
  EXPECT_EQ(mixer.Start(SoundClip{"empty", {}}, 1.0f, false), 0u);
}

}  // namespace
