// What the fuzz targets share: the fuzzed bytes as text, the source tree's assets, a scratch
// folder per process, and the stop that turns a broken promise of a reader into a crash report.
#pragma once

#include <unistd.h>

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

// A folder of this process under the system's temp folder, removed at exit. Reader targets that
// only take paths write each input into it.
class ScratchFolder {
 public:
  ScratchFolder() {
    mPath = std::filesystem::temp_directory_path() / ("sigil-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(mPath);
    std::filesystem::create_directories(mPath);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return mPath; }

 private:
  std::filesystem::path mPath;
};

// Writes `text` to `file` whole, replacing what was there.
inline void WriteFile(const std::filesystem::path& file, std::string_view text) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) Broken("cannot write the scratch file " + file.string());
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f) != text.size()) Broken("short write to " + file.string());
  std::fclose(f);
}

}  // namespace fuzz
