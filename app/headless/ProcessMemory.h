// What the process holds in memory right now, as the soak samples it between runs.
// Leans on glibc's allocator statistics and Linux's /proc.
#pragma once

#include <cstddef>

namespace app {

struct MemorySample {
  std::size_t heapInUse = 0;  // bytes handed out by malloc and not freed: mallinfo2 uordblks plus hblkhd,
                              // the large blocks malloc maps on their own
  std::size_t resident = 0;   // resident set in bytes (/proc/self/statm); 0 where unreadable
};

MemorySample SampleMemory();

}  // namespace app
