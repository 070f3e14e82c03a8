// The debug log: plain text lines, no levels. Keeps the last lines in a ring that tests and
// tools read, and hands each line to an optional sink (stderr, a file, the browser console).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
 public:
  explicit Log(std::size_t capacity = 4096) : mCapacity(capacity) {}

  void Write(std::string line);
  void SetSink(std::function<void(const std::string&)> sink) { mSink = std::move(sink); }

  const std::deque<std::string>& Lines() const { return mLines; }
  bool Contains(std::string_view text) const;
  std::size_t Count(std::string_view text) const;  // lines containing `text`
  std::size_t TotalWritten() const { return mTotal; }
  void Clear() { mLines.clear(); }

 private:
  std::size_t mCapacity;
  std::size_t mTotal = 0;
  std::deque<std::string> mLines;
  std::function<void(const std::string&)> mSink;
};

}  // namespace engine
