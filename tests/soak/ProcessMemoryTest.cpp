// The soak's heap figure must see memory the game holds, in every build the soak runs in: under
// the address sanitizer glibc's statistics read 0 throughout, and a check of 0 against 0 passes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "headless/ProcessMemory.h"

namespace {

TEST(ProcessMemory, SeesWhatIsAllocated) {
  constexpr std::size_t kBlock = 32u << 20;
  const std::size_t before = app::SampleMemory().heapInUse;
  auto block = std::make_unique<char[]>(kBlock);
  std::memset(block.get(), 1, kBlock);
  const std::size_t holding = app::SampleMemory().heapInUse;
  EXPECT_GT(before, 0u);
  EXPECT_GE(holding, before + kBlock - (1u << 20)) << "before " << before << ", holding " << holding;
  block.reset();
  EXPECT_LT(app::SampleMemory().heapInUse, holding);
}

}  // namespace
