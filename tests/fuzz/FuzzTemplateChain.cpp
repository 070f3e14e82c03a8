// Several object templates at once, each naming others: the input is split at NUL bytes into
// templates T0, T1, ... (up to eight) and a scene places T0. However they nest or fan out across
// files, the load ends in a scene or a refusal that names the chain, never a crash or a runaway.
#include <string>

#include "FuzzSupport.h"
#include "GameRuntime.h"
#include "engine/core/Scene.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const sigiltest::TempFolder scratch;  // an empty templates folder
  const std::unique_ptr<engine::Runtime> runtime = fuzz::GameRuntime(scratch.Path());
  const std::string_view text = fuzz::Text(data, size);
  std::size_t at = 0;
  for (int i = 0; i < 8 && at <= text.size(); ++i) {
    const std::size_t end = std::min(text.find('\0', at), text.size());
    const std::string name = "T" + std::to_string(i);
    try {
      runtime->Prefabs().Add(name, text.substr(at, end - at));
    } catch (const engine::LoadError& e) {
      fuzz::ExpectNamed(e.what(), name + ".json: ");
    }
    at = end + 1;
  }
  try {
    engine::Scene& scene = runtime->LoadSceneFromText(R"({"objects": [{"prefab": "T0"}]})", "Chain");
    if (scene.ObjectCount() > 100000 + 64) fuzz::Broken(std::to_string(scene.ObjectCount()) + " objects built");
  } catch (const engine::LoadError& e) {
    fuzz::ExpectNamed(e.what(), "Chain.json: objects[0].prefab: ");
  }
  return 0;
}
