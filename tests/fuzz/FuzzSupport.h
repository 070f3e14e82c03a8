// What the fuzz targets share: the fuzzed bytes as text, the source tree's assets, and the stop
// that turns a broken promise of a reader into a crash report. Scratch folders and whole-file
// reads and writes come from tests/support/TempFolder.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline std::filesystem::path SourceDir() { return SIGIL_SOURCE_DIR; }

// A reader did something it promises never to do with this input: say what, then stop, so
// libFuzzer keeps the input as a crash.
[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz: broken promise: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// Complaints about a bad file start with the name it was read under.
inline void ExpectNamed(std::string_view message, std::string_view source) {
  if (message.substr(0, source.size()) != source)
    Broken("a complaint that does not name \"" + std::string(source) + "\" first: " + std::string(message));
}

}  // namespace fuzz
