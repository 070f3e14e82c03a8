// PlayerTemplates: the player's own strokes kept as templates in a folder of the data folder, a
// bounded number per name, each file written whole or not at all. Leans on the template reader/writer.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gesture/Point.h"
#include "engine/gesture/Template.h"

namespace engine::gesture {

class PlayerTemplates {
 public:
  /// Strokes kept for each name; adding one more drops that name's oldest.
  static constexpr std::size_t MaxPerName = 3;

  /// `folder` need not exist yet; nothing is read or written until Load, Add or Forget.
  explicit PlayerTemplates(std::filesystem::path folder) : mFolder(std::move(folder)) {}

  /// Reads every "<name>-<number>.xml" of the folder, oldest number first. Files that are not
  /// readable templates, whose name part is not a safe one, or beyond MaxPerName for a name are
  /// skipped with a line in `problems` naming the file; a missing folder is an empty store.
  void Load(std::vector<std::string>& problems);

  /// Keeps `points` as a template called `name` (ASCII letters, digits and `_`, at most 32 bytes:
  /// anything else is refused). Written to a temporary file, flushed to disk and renamed over, so a
  /// crash leaves the old files or the new one, never half a file. False with `error` on failure;
  /// the store is then unchanged.
  bool Add(std::string_view name, std::span<const Point> points, std::string& error);

  /// Removes every kept stroke, from memory and from the folder. False with `error` naming a file
  /// that could not be removed (the ones removed stay removed).
  bool Forget(std::string& error);

  /// The kept templates, grouped by name in name order, oldest first within a name.
  const std::vector<Template>& Templates() const { return mTemplates; }
  std::size_t CountFor(std::string_view name) const;
  const std::filesystem::path& Folder() const { return mFolder; }

  /// True for names this store will keep.
  static bool IsSafeName(std::string_view name);

 private:
  struct Kept {
    std::string Name;
    long long Number = 0;
    std::filesystem::path File;
    Template Shape;
  };
  void Rebuild();

  std::filesystem::path mFolder;
  std::vector<Kept> mKept;  // sorted by name, then number
  std::vector<Template> mTemplates;
  long long mNextNumber = 1;
};

}  // namespace engine::gesture
