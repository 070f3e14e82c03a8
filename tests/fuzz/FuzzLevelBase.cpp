// Base scenes of the level table (JSON, assets/levels/MainBase.json) with the committed table
// poured in, as sigil_levels does. A base is either refused with a TableError naming it, or
// expands into a scene file that is JSON again.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "LevelTable.h"
#include "SceneExpansion.h"
#include "support/TempFolder.h"

namespace {

levels::LevelTable CommittedTable() {
  const std::filesystem::path file = fuzz::SourceDir() / "assets" / "levels" / "levels.json";
  return levels::ParseLevelTable(sigiltest::ReadAll(file), file.string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const levels::LevelTable table = CommittedTable();
  std::string scene;
  try {
    scene = levels::ExpandScene(table, std::string(fuzz::Text(data, size)), "MainBase.json");
  } catch (const levels::TableError& e) {
    fuzz::ExpectNamed(e.what(), "MainBase.json: ");
    return 0;
  }
  if (nlohmann::json::parse(scene, nullptr, false).is_discarded()) fuzz::Broken("the expanded scene is not JSON");
  return 0;
}
