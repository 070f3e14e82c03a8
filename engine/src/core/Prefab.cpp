// Object templates by name.
#include "engine/core/Prefab.h"
#include "engine/services/FileText.h"

#include <nlohmann/json.hpp>

namespace engine {

// Object templates are parsed once and kept by name as shared JSON. Add takes the text directly,
// while Get returns a loaded template or reads name.json from the folder. As Get looks in memory
// first, a template given to Add wins over a file of the same name. Bad names, unreadable files
// and anything but a JSON object end in LoadError.
const std::string& Prefab::GetName() const {
  static const std::string kNone;
  return mAsset ? mAsset->name : kNone;
}

Prefab PrefabLibrary::Add(std::string name, std::string_view jsonText) {
  auto asset = std::make_shared<PrefabAsset>();
  asset->name = name;
  asset->file = name + ".json";
  nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
  // Parsing with exceptions off marks bad text as discarded, so it has to be tested before the
  // value is used.
  if (j.is_discarded()) throw LoadError(asset->file + ": not valid JSON");
  if (!j.is_object()) throw LoadError(asset->file + ": an object template must be one JSON object");
  asset->root = std::make_shared<nlohmann::json>(std::move(j));
  mLoaded[name] = asset;
  return Prefab(asset);
}

bool PrefabLibrary::Has(std::string_view name) const { return mLoaded.find(name) != mLoaded.end(); }

Prefab PrefabLibrary::Get(std::string_view name) {
  if (auto it = mLoaded.find(name); it != mLoaded.end()) return Prefab(it->second);
  // A slash inside is allowed: "enemies/bat" reads enemies/bat.json below the folder.
  if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/')
    throw LoadError("object template name \"" + std::string(name) + "\" is not a template name");
  std::filesystem::path file = mFolder / (std::string(name) + ".json");
  bool opened = false;
  const auto text = ReadFileText(file, opened);
  if (!text) {
    // Each case throws, so the code below can rely on text being set.
    switch (WhyUnread(file, opened)) {
      case UnreadFile::Folder:
        throw LoadError(file.string() + ": a folder, not an object template");
      case UnreadFile::Missing:
        throw LoadError(file.string() + ": no such object template");
      case UnreadFile::Unreadable:
        throw LoadError(file.string() + ": cannot read the object template");
    }
  }
  auto asset = std::make_shared<PrefabAsset>();
  asset->name = std::string(name);
  asset->file = file.string();
  std::string error;
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {  // also a number past the double range
    throw LoadError(asset->file + ": not valid JSON (" + e.what() + ")");
  }
  if (!j.is_object()) throw LoadError(asset->file + ": an object template must be one JSON object");
  asset->root = std::make_shared<nlohmann::json>(std::move(j));
  // Stored only after all checks have passed, so a failed load leaves no entry and the next Get
  // reads the file again.
  mLoaded[asset->name] = asset;
  return Prefab(asset);
}

}  // namespace engine
