// Runtime: owns the services, the clock, input, random, the component registry, templates and
// the current scene, and runs frames in this order:
//   starts → input and UI events → physics (contacts, triggers) → updates → timed sequences
//   → animators → effects → late updates → draw → destruction of marked objects → scene reload
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/services/Services.h"

namespace engine {

class Scene;

struct RuntimeOptions {
  std::filesystem::path assetsDir;  // scenes/ and prefabs/ live here
  std::uint64_t seed = 1;
};

// Physics layers by name. 0 is "Default"; scenes may add names.
class LayerTable {
 public:
  LayerTable();
  int NameToLayer(std::string_view name) const;  // -1 when unknown
  const std::string& LayerToName(int layer) const;
  int Add(std::string name);  // index of the (new or existing) layer; at most 32
  static constexpr int kMaxLayers = 32;

 private:
  std::string mNames[kMaxLayers];
};

class Runtime {
 public:
  Runtime(Services services, RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  ComponentRegistry& Registry() { return mRegistry; }
  Services& GetServices() { return mServices; }
  Log& GetLog() { return *mServices.log; }
  Preferences& GetPreferences() { return *mServices.preferences; }
  Clock& GetClock() { return mClock; }
  Input& GetInput() { return mInput; }
  Random& GetRandom() { return mRandom; }
  PrefabLibrary& Prefabs() { return mPrefabs; }
  LayerTable& Layers() { return mLayers; }
  const RuntimeOptions& Options() const { return mOptions; }

  // State an engine module keeps for the life of the runtime (a controller cache, a clip
  // table), made on first use.
  template <class T>
  T& ModuleState() {
    for (auto& [type, state] : mModuleStates)
      if (type == typeid(T)) return *static_cast<T*>(state.get());
    auto p = std::shared_ptr<void>(new T(), [](void* q) { delete static_cast<T*>(q); });
    T& ref = *static_cast<T*>(p.get());
    mModuleStates.emplace_back(typeid(T), std::move(p));
    return ref;
  }

  void AddSettingsHandler(std::string section, SettingsHandler handler);
  const SettingsHandler* FindSettingsHandler(std::string_view section) const;

  // Replaces the current scene at once with the scene file <assets>/scenes/<name>.json.
  // Throws LoadError (the old scene stays) when the file is bad.
  Scene& LoadScene(const std::string& name);
  Scene& LoadSceneFromText(std::string_view jsonText, const std::string& name);
  // An empty scene, replacing the current one.
  Scene& NewScene(const std::string& name = "Untitled");
  Scene* GetScene() { return mScene.get(); }
  // Reloads a scene by name at the end of the current frame.
  void RequestSceneLoad(const std::string& name) { mPendingScene = name; }

  // One frame of `realDelta` seconds; `draw` runs at the draw moment of the frame.
  void Step(float realDelta, const std::function<void(Scene&)>& draw = {});

 private:
  void Install(std::unique_ptr<Scene> scene);

  Services mServices;
  RuntimeOptions mOptions;
  ComponentRegistry mRegistry;
  Clock mClock;
  Input mInput;
  Random mRandom;
  PrefabLibrary mPrefabs;
  LayerTable mLayers;
  std::map<std::string, SettingsHandler, std::less<>> mSettingsHandlers;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> mModuleStates;
  std::unique_ptr<Scene> mScene;
  std::string mPendingScene;
};

}  // namespace engine
