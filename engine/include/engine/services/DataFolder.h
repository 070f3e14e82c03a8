// The game's persistent data folder: saved preferences, recorded templates, event logs.
// $XDG_DATA_HOME/<game> (or ~/.local/share/<game>) on desktop; persisted storage on the web.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path path) : mPath(std::move(path)) {}
  // The platform's usual place for a game called `game`.
  static std::filesystem::path DefaultPath(std::string_view game);

  const std::filesystem::path& Path() const { return mPath; }
  std::string PathText() const { return mPath.string(); }
  // Files directly in the folder with this extension (".xml"), in name order.
  std::vector<std::filesystem::path> List(std::string_view extension) const;
  // Creates or replaces `file` in the folder whole (temp file, fsync, rename; never through a
  // link). False (and `error` set) when it cannot.
  bool WriteText(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr) const;
  std::optional<std::string> ReadText(const std::filesystem::path& file) const;

 private:
  std::filesystem::path mPath;
};

}  // namespace engine
