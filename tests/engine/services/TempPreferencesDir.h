// TempPreferencesDir: a fresh folder per test for the preference files, removed afterwards.
// Leans on mkdtemp so parallel test runs never share a folder.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace engine::testing {

class TempPreferencesDir {
 public:
  TempPreferencesDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sigil-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempPreferencesDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempPreferencesDir(const TempPreferencesDir&) = delete;
  TempPreferencesDir& operator=(const TempPreferencesDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::filesystem::path& file, const std::string& content) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// Names of everything in `folder`, sorted.
inline std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine::testing
