// The data folder in the browser: Emscripten's IndexedDB-backed file system mounted at /data
// (the page's start-up script loads it before main), written back to IndexedDB whenever a file
// under it changes, so saved progress and recorded templates outlive the visit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace app::web {

class BrowserStorage {
 public:
  explicit BrowserStorage(std::filesystem::path folder) : mFolder(std::move(folder)) {}

  const std::filesystem::path& Folder() const { return mFolder; }
  // Looks for changed files (cheap: a handful of in-memory files) and, when one changed since the
  // last look, starts writing the folder back. The page logs "storage: saved" when it is done.
  void Poll();

 private:
  std::uint64_t Fingerprint() const;

  std::filesystem::path mFolder;
  std::uint64_t mSaved = 0;
  bool mFirst = true;
};

}  // namespace app::web
