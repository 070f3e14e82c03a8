// Level table files (JSON) through the sigil_levels reader, then poured into the committed base
// scene. A table is either refused with a TableError naming it, or expands into a scene file
// that is JSON again.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "LevelTable.h"
#include "SceneExpansion.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string base = sigiltest::ReadAll(fuzz::SourceDir() / "assets" / "levels" / "MainBase.json");
  levels::LevelTable table;
  try {
    table = levels::ParseLevelTable(std::string(fuzz::Text(data, size)), "levels.json");
  } catch (const levels::TableError& e) {
    fuzz::ExpectNamed(e.what(), "levels.json: ");
    return 0;
  }
  std::string scene;
  try {
    scene = levels::ExpandScene(table, base, "MainBase.json");
  } catch (const levels::TableError& e) {
    fuzz::Broken(std::string("a table the reader took does not expand: ") + e.what());
  }
  if (nlohmann::json::parse(scene, nullptr, false).is_discarded()) fuzz::Broken("the expanded scene is not JSON");
  return 0;
}
