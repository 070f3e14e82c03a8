// The persistent data folder on disk.
#include "engine/services/DataFolder.h"
#include "engine/services/FileText.h"

#include "engine/services/SafeFile.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

std::filesystem::path DataFolder::DefaultPath(std::string_view game) {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / game;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / game;
  return std::filesystem::current_path() / std::string(game);
}

std::vector<std::filesystem::path> DataFolder::List(std::string_view extension) const {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an empty list instead of an exception. The
  // extension is compared with its dot: ".json" matches, "json" does not.
  for (const auto& e : std::filesystem::directory_iterator(mPath, ec))
    if (e.is_regular_file() && e.path().extension() == extension) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

bool DataFolder::WriteText(const std::filesystem::path& file, std::string_view text, std::string* error) const {
  const std::filesystem::path full = file.is_absolute() ? file : mPath / file;
  // Missing parent folders are created on the way, and a failed write leaves the earlier file in
  // place. error is touched only on failure.
  const FileResult result = WriteFileAtomically(full, text);
  if (!result.ok() && error) *error = result.error;
  return result.ok();
}

std::optional<std::string> DataFolder::ReadText(const std::filesystem::path& file) const {
  std::filesystem::path full = file.is_absolute() ? file : mPath / file;
  bool opened = false;
  // opened is dropped here, so a missing file and an unreadable one both come back as nullopt.
  return ReadFileText(full, opened);
}

}  // namespace engine
