// Text assets shipped with the game, found by folder ("Data/Old/") and returned in name order.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextAsset {
  std::string name;  // file name without its extension
  std::string path;  // relative to the resource root, with extension
  std::string text;
};

class Resources {
 public:
  virtual ~Resources() = default;
  // Every text asset directly in `folder` (relative to the resource root), in name order.
  virtual std::vector<TextAsset> LoadAll(std::string_view folder) const = 0;
};

// Reads assets/Resources/<folder>/* from disk.
class FolderResources final : public Resources {
 public:
  explicit FolderResources(std::filesystem::path root) : mRoot(std::move(root)) {}
  std::vector<TextAsset> LoadAll(std::string_view folder) const override;
  const std::filesystem::path& Root() const { return mRoot; }

 private:
  std::filesystem::path mRoot;
};

// Assets held in memory, for tests: Add("Data/Old/fire.xml", text).
class MemoryResources final : public Resources {
 public:
  void Add(std::string path, std::string text) { mFiles[std::move(path)] = std::move(text); }
  std::vector<TextAsset> LoadAll(std::string_view folder) const override;

 private:
  std::map<std::string, std::string> mFiles;
};

}  // namespace engine
