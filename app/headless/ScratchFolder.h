// A fresh data folder of the headless runs' own, for games that must never play on the
// player's saved game (the soak, the difficulty curve); removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>

namespace app {

class ScratchFolder {
 public:
  // Made in the system's temporary folder as `<prefix>-XXXXXX`; Path() is empty when it could
  // not be made.
  explicit ScratchFolder(const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return mPath; }

 private:
  std::filesystem::path mPath;
};

}  // namespace app
