// Registers the AudioSource and the "audio" settings section. The section's handler owns the
// runtime's clip table: it is the one per-runtime place a module can keep state.
#include "engine/audio/AudioModule.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClipTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Registering adds the AudioSource class and a handler for the "audio" settings section, and that
// handler holds the clip table. When the section is read, the handler checks each field and writes
// the lengths into the table, throwing LoadError on a bad one. FindClipTable later asks the
// runtime for the same handler and unwraps the table from it.
constexpr const char* kSection = "audio";

float Seconds(const nlohmann::json& j, const std::string& where) {
  if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() <= 0.0 || j.get<double>() > 3600.0)
    throw LoadError(where + ": expected a length in seconds above 0");
  return j.get<float>();
}

struct AudioSettings {
  // Held by shared_ptr because a copy of the handler must still write to the table that
  // FindClipTable returns.
  std::shared_ptr<AudioClipTable> clips;

  void operator()(Scene&, const nlohmann::json& section, const std::string& where) const {
    if (!section.is_object()) throw LoadError(where + ": expected an object");
    for (auto it = section.begin(); it != section.end(); ++it) {
      const std::string at = where + "." + it.key();
      if (it.key() == "defaultClipLength") {
        clips->SetDefaultLength(Seconds(*it, at));
      } else if (it.key() == "clips") {
        if (!it->is_object()) throw LoadError(at + ": expected an object of clip names and lengths");
        for (auto c = it->begin(); c != it->end(); ++c) clips->SetLength(c.key(), Seconds(*c, at + "." + c.key()));
      } else {
        throw LoadError(at + ": no such field");
      }
    }
  }
};

}  // namespace

void RegisterAudioModule(Runtime& runtime) {
  runtime.Registry().Add<AudioSource>("AudioSource");
  runtime.AddSettingsHandler(kSection, AudioSettings{std::make_shared<AudioClipTable>()});
}

AudioClipTable* FindClipTable(Runtime& runtime) {
  const SettingsHandler* handler = runtime.FindSettingsHandler(kSection);
  // target matches the exact type, so the result is null both when the section has no handler and
  // when a different one has replaced this one.
  const AudioSettings* settings = handler ? handler->target<AudioSettings>() : nullptr;
  return settings ? settings->clips.get() : nullptr;
}

}  // namespace engine
