// Debug log ring buffer.
#include "engine/services/Log.h"

namespace engine {

void Log::Write(std::string line) {
  ++mTotal;
  // The sink runs before the line is moved away, and even with a capacity of 0.
  if (mSink) mSink(line);
  if (mCapacity == 0) return;
  if (mLines.size() == mCapacity) mLines.pop_front();
  mLines.push_back(std::move(line));
}

bool Log::Contains(std::string_view text) const {
  // Only lines still in the buffer are searched; ones pushed out no longer count.
  for (const auto& l : mLines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

std::size_t Log::Count(std::string_view text) const {
  std::size_t n = 0;
  for (const auto& l : mLines)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
