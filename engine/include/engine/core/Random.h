// Random: the one seedable source of the runtime. Float ranges include both ends, integer
// ranges exclude the upper one. The generator is our own, so a seed plays the same everywhere.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  // In [min, max], both ends reachable.
  float Range(float min, float max);
  // In [min, max); min when max <= min.
  int Range(int min, int max);
  float Value();  // [0, 1]
  // How 32 random bits become a float in [0, 1]: all zeros give 0, all ones give 1.
  static float ToUnit(std::uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }
  std::uint32_t NextU32();

 private:
  std::uint64_t mState[2];
};

}  // namespace engine
