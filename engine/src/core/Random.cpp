// xoroshiro128+ seeded through splitmix64: small, fast, and the same on every platform.
#include "engine/core/Random.h"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
  mState[0] = SplitMix(seed);
  mState[1] = SplitMix(seed);
}

std::uint32_t Random::NextU32() {
  std::uint64_t s0 = mState[0], s1 = mState[1];
  std::uint64_t result = s0 + s1;
  s1 ^= s0;
  mState[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
  mState[1] = Rotl(s1, 37);
  return static_cast<std::uint32_t>(result >> 32);
}

float Random::Value() {
  // 24 bits over 2^24 - 1 steps, so both 0 and 1 come out.
  return ToUnit(NextU32());
}

float Random::Range(float min, float max) {
  float v = min + (max - min) * Value();
  // Rounding may step just past an end; keep to the closed range.
  if (min <= max) return v < min ? min : (v > max ? max : v);
  return v > min ? min : (v < max ? max : v);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

}  // namespace engine
