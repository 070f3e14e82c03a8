// sigil_levels: expands the level table into the game's scene file, or checks that the
// committed scene is what the table makes. Leans on the table reader and the scene expansion.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "BenderReach.h"
#include "LevelTable.h"
#include "SceneExpansion.h"

namespace {

// Sets text only on success. Binary mode keeps line endings as they are, which the byte comparison
// under --check relies on.
bool ReadFile(const std::filesystem::path& path, std::string& text) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;  // opens, but reads as nothing
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Exit code 2 sets a wrong call, or a request for help, apart from 1 for work that failed.
int Usage() {
  std::cerr << "usage: sigil_levels [--check] TABLE SCENE\n"
               "  writes SCENE from the level table TABLE and its base scene;\n"
               "  with --check, writes nothing and fails when SCENE differs from what TABLE makes\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--check")
      check = true;
    else if (a == "--help" || a == "-h")
      return Usage();
    else
      args.push_back(a);
  }
  if (args.size() != 2) return Usage();
  const std::filesystem::path tablePath = args[0], scenePath = args[1];

  std::string tableText, baseText;
  if (!ReadFile(tablePath, tableText)) {
    std::cerr << tablePath.string() << ": cannot be read\n";
    return 1;
  }
  try {
    const levels::LevelTable table = levels::ParseLevelTable(tableText, tablePath.string());
    const std::filesystem::path basePath = tablePath.parent_path() / table.base;
    if (!ReadFile(basePath, baseText)) {
      std::cerr << tablePath.string() << ": base: the base scene " << basePath.string() << " cannot be read\n";
      return 1;
    }
    // Templates sit beside the table's folder, as the game finds them: assets/prefabs.
    const std::filesystem::path prefabs = tablePath.parent_path() / ".." / "prefabs";
    // Runs before the expansion, so an exception from it leaves the scene file untouched. A
    // template that can't be read is handed over as nullopt, not reported here.
    levels::CheckBenderReach(table, baseText, basePath.string(), [&](const std::string& name) {
      std::string text;
      return ReadFile(prefabs / (name + ".json"), text) ? std::optional<std::string>(text) : std::nullopt;
    });
    const std::string scene = levels::ExpandScene(table, baseText, basePath.string());
    if (check) {
      std::string committed;
      // A scene that is missing or unreadable counts as different.
      if (!ReadFile(scenePath, committed) || committed != scene) {
        std::cerr << scenePath.string() << " is not what " << tablePath.string() << " makes; run: sigil_levels "
                  << tablePath.string() << " " << scenePath.string() << "\n";
        return 1;
      }
      return 0;
    }
    // Written beside the scene and renamed over it at the end, so a failed write leaves the old
    // scene whole; staying in the same folder normally keeps the rename within one file system.
    const std::filesystem::path temp = scenePath.string() + ".tmp";
    {
      // The inner block closes the stream before the rename, which Windows can refuse for an open
      // file.
      std::ofstream out(temp, std::ios::binary);
      out << scene;
      // Flushing brings out errors with buffered bytes, such as a full disk, before the rename; a
      // file that could not be opened ends up here too.
      if (!out.flush()) {
        std::cerr << temp.string() << ": cannot be written\n";
        return 1;
      }
    }
    std::error_code ec;
    std::filesystem::rename(temp, scenePath, ec);
    if (ec) {
      // The message is printed first because remove() overwrites ec.
      std::cerr << scenePath.string() << ": cannot be replaced (" << ec.message() << ")\n";
      std::filesystem::remove(temp, ec);
      return 1;
    }
    std::cout << scenePath.string() << ": " << table.levels.size() << " levels\n";
    return 0;
  } catch (const levels::TableError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
