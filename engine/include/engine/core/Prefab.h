// Object templates: a hierarchy kept as data and built afresh by Scene::Instantiate, with the
// references inside the template pointing at the new copies.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// A scene, template or other content file that cannot be used: names the file, the place in
// it and what was expected. Loading stops; nothing of the file is kept.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PrefabPlan;  // the parsed form, built by the scene loader

struct PrefabAsset {
  std::string name;
  std::string file;                            // for messages
  std::shared_ptr<const nlohmann::json> root;  // one object description
  mutable bool validated = false;
  mutable bool building = false;  // while an instance is built: a template met again holds itself
  // After the first good build: how to build it again without reading the JSON afresh.
  mutable std::shared_ptr<const PrefabPlan> plan;
  mutable bool planned = false;
};

class Prefab {
 public:
  Prefab() = default;
  explicit Prefab(std::shared_ptr<const PrefabAsset> asset) : mAsset(std::move(asset)) {}
  bool IsValid() const { return mAsset != nullptr; }
  explicit operator bool() const { return IsValid(); }
  const std::string& GetName() const;
  const PrefabAsset* Asset() const { return mAsset.get(); }

 private:
  std::shared_ptr<const PrefabAsset> mAsset;
};

// The templates of a game: <folder>/<name>.json, loaded on first use and kept.
class PrefabLibrary {
 public:
  explicit PrefabLibrary(std::filesystem::path folder = {}) : mFolder(std::move(folder)) {}
  void SetFolder(std::filesystem::path folder) { mFolder = std::move(folder); }
  // Throws LoadError when the file is missing or not a JSON object.
  Prefab Get(std::string_view name);
  // A template given as JSON text (tests, tools). Replaces one of the same name.
  Prefab Add(std::string name, std::string_view jsonText);
  bool Has(std::string_view name) const;

 private:
  std::filesystem::path mFolder;
  std::map<std::string, std::shared_ptr<const PrefabAsset>, std::less<>> mLoaded;
};

}  // namespace engine
