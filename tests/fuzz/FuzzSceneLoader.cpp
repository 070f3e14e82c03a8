// Scene files (JSON) loaded into a whole game runtime, templates from the shipped assets.
// A file is either refused with a LoadError naming it, or loads and wakes its objects; anything
// else (another exception, a crash, a sanitizer report) is a fault of the loader.
#include "FuzzSupport.h"
#include "GameRuntime.h"
#include "engine/core/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path assets = fuzz::SourceDir() / "assets";
  const std::unique_ptr<engine::Runtime> runtime = fuzz::GameRuntime(assets);
  engine::Scene& before = runtime->NewScene("Before");
  try {
    runtime->LoadSceneFromText(fuzz::Text(data, size), "Fuzzed");
  } catch (const engine::LoadError& e) {
    fuzz::ExpectNamed(e.what(), "Fuzzed.json: ");
    if (runtime->GetScene() != &before) fuzz::Broken("a refused scene file replaced the current scene");
  }
  return 0;
}
