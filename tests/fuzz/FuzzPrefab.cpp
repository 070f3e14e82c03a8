// Object template files (JSON) read from a templates folder, then built by Instantiate and by a
// scene that places them, in a whole game runtime. The folder holds the shipped templates beside
// the fuzzed one ("Fuzzed"), so a template may place shipped ones, or itself.
#include "FuzzSupport.h"
#include "GameRuntime.h"
#include "engine/core/Scene.h"
#include "support/TempFolder.h"

namespace {

// <scratch>/prefabs: links to every shipped template, and the fuzzed file.
const sigiltest::TempFolder& Assets() {
  static const sigiltest::TempFolder scratch;
  static const bool linked = [] {
    const std::filesystem::path prefabs = scratch.Path() / "prefabs";
    std::filesystem::create_directories(prefabs);
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::SourceDir() / "assets" / "prefabs"))
      std::filesystem::create_symlink(entry.path(), prefabs / entry.path().filename());
    return true;
  }();
  (void)linked;
  return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Assets().Path() / "prefabs" / "Fuzzed.json";
  sigiltest::WriteAll(file, std::string(fuzz::Text(data, size)));
  const std::unique_ptr<engine::Runtime> runtime = fuzz::GameRuntime(Assets().Path());
  engine::Scene& scene = runtime->NewScene("Fuzz");
  engine::Prefab prefab;
  try {
    prefab = runtime->Prefabs().Get("Fuzzed");
  } catch (const engine::LoadError& e) {
    fuzz::ExpectNamed(e.what(), file.string() + ": ");
    return 0;
  }
  try {
    scene.Instantiate(prefab, engine::Vector3(1, 2, 3), engine::Quaternion(1, 0, 0, 0));
  } catch (const engine::LoadError& e) {
    fuzz::ExpectNamed(e.what(), file.string() + ": ");
  }
  try {
    runtime->LoadSceneFromText(R"({"objects": [{"prefab": "Fuzzed", "id": "a", "position": [0, 1, 0]}]})", "Placed");
  } catch (const engine::LoadError& e) {
    fuzz::ExpectNamed(e.what(), "Placed.json: objects[0].prefab: ");
  }
  return 0;
}
