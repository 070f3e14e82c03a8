// Heap figures from the allocator itself (glibc's, or the address sanitizer's when it stands in),
// so freed-but-kept pages do not read as a leak; the resident set as the second, coarser figure.
#include "ProcessMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define SIGIL_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIGIL_HEAP_FROM_SANITIZER 1
#endif
#endif
#ifdef SIGIL_HEAP_FROM_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace app {

MemorySample SampleMemory() {
  MemorySample s;
#ifdef SIGIL_HEAP_FROM_SANITIZER
  // The sanitizer's allocator replaces malloc's, whose statistics then read 0 throughout.
  s.heapInUse = __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  s.heapInUse = info.uordblks + info.hblkhd;
#endif
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, residentPages = 0;
  if (statm >> pages >> residentPages) s.resident = residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return s;
}

}  // namespace app
