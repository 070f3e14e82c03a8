// Heap figures from the allocator itself, so freed-but-kept pages do not read as a leak;
// the resident set as the second, coarser figure.
#include "ProcessMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace app {

MemorySample SampleMemory() {
  MemorySample s;
  const struct mallinfo2 info = mallinfo2();
  s.heapInUse = info.uordblks + info.hblkhd;
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, residentPages = 0;
  if (statm >> pages >> residentPages) s.resident = residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return s;
}

}  // namespace app
