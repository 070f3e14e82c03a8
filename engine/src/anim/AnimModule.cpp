// Registers the Animator and the "animation" settings section. The section's handler owns
// the runtime's controller cache: it is the one per-runtime place a module can keep state.
#include "engine/anim/AnimModule.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

constexpr const char* kSection = "animation";

// The cache is held through a shared_ptr so that copies of this handler all share it, and so that
// the const call operator can still fill it.
struct AnimationSettings {
  std::shared_ptr<AnimatorControllerCache> cache;

  void operator()(Scene&, const nlohmann::json& section, const std::string& where) const {
    if (!section.is_object()) throw LoadError(where + ": expected an object");
    // Runs before preload is read, so a misspelt key such as "preloads" fails the load instead of
    // being ignored.
    for (auto it = section.begin(); it != section.end(); ++it)
      if (it.key() != "preload") throw LoadError(where + "." + it.key() + ": no such field");
    auto preload = section.find("preload");
    if (preload == section.end()) return;
    if (!preload->is_array()) throw LoadError(where + ".preload: expected a list of controller file names");
    for (std::size_t i = 0; i < preload->size(); ++i) {
      const std::string at = where + ".preload[" + std::to_string(i) + "]";
      const nlohmann::json& name = (*preload)[i];
      if (!name.is_string()) throw LoadError(at + ": expected a controller file name");
      // Get parses the file into the cache, so an Animator naming it later finds it ready. A
      // failed load stays cached too, with its error.
      if (const auto& load = cache->Get(name.get<std::string>()); !load) throw LoadError(at + ": " + load.error);
    }
  }
};

}  // namespace

void RegisterAnimModule(Runtime& runtime) {
  runtime.Registry().Add<Animator>("Animator");
  runtime.AddSettingsHandler(kSection,
                             AnimationSettings{std::make_shared<AnimatorControllerCache>(runtime.Options().assetsDir)});
}

// The pointer is borrowed: the registered handler keeps the cache alive. Null when no such handler
// is registered.
AnimatorControllerCache* FindControllerCache(Runtime& runtime) {
  const SettingsHandler* handler = runtime.FindSettingsHandler(kSection);
  // target() matches the exact stored type. Registering a lambda around AnimationSettings would
  // give null here, and each Animator::SetController by name would parse its file afresh.
  const AnimationSettings* settings = handler ? handler->target<AnimationSettings>() : nullptr;
  return settings ? settings->cache.get() : nullptr;
}

}  // namespace engine
