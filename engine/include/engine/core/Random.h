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
  std::uint32_t NextU32();

 private:
  std::uint64_t mState[2];
};

}  // namespace engine
