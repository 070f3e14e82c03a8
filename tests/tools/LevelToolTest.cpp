// The sigil_levels command on paths that cannot work: each says which file and why, exits 1 or 2,
// and leaves no half-written scene behind. Leans on the committed table, copied to a temp folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the sigil_levels program through a shell and judges it by its exit code and its text. Each
// test gets its own temp folder holding a copy of the committed table, its base file and the
// templates, so whatever the tool writes lands beside the copies. A table of command lines that
// must fail is run first, then a good one in the same folder, so the last run also shows that the
// failures left the inputs usable.
struct Outcome {
  int code = -1;
  std::string output;  // stdout and stderr together
};

// Each argument goes in single quotes, so a path with spaces stays one argument. When the shell
// cannot be started the code stays -1, which no test expects.
Outcome RunTool(const std::vector<std::string>& args) {
  std::string command = SIGIL_LEVELS_EXE;
  for (const std::string& a : args) command += " '" + a + "'";
  Outcome o;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return o;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, p)) o.output += buffer;
  const int status = ::pclose(p);
  // pclose gives a wait status, not an exit code. Death by a signal becomes 128 plus its number,
  // 139 for signal 11, so a crash cannot pass for an expected 1 or 2.
  o.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return o;
}

class LevelTool : public ::testing::Test {
 protected:
  // Laid out as the assets are: the table's folder beside the templates the tool measures.
  LevelTool() {
    fs::create_directories(dir);
    const fs::path assets = fs::path(SIGIL_SOURCE_DIR) / "assets";
    fs::copy_file(assets / "levels" / "levels.json", dir / "levels.json");
    fs::copy_file(assets / "levels" / "MainBase.json", dir / "MainBase.json");
    fs::copy(assets / "prefabs", root / "prefabs");
  }
  std::string At(const char* name) const { return (dir / name).string(); }

  // The order of these three matters: each is made from the one before, and the constructor's body
  // needs all of them.
  const sigiltest::TempFolder folder{"sigil-levels"};
  const fs::path root = folder.Path();
  const fs::path dir = root / "levels";
};

TEST_F(LevelTool, PathsThatCannotWorkAreNamedAndNothingHalfWrittenStays) {
  // A folder with something in it, under a file's name: it can be neither read as a table nor
  // replaced by a finished scene.
  fs::create_directories(dir / "folder.json" / "inside");
  std::ofstream(dir / "nobase.json") << R"({"base": "Nope.json", "rewards": []})";
  struct Row {
    std::vector<std::string> args;
    int code;
    std::string says;
  };
  const Row rows[] = {
      {{}, 2, "usage: sigil_levels [--check] TABLE SCENE"},
      {{At("levels.json")}, 2, "usage:"},
      {{At("missing.json"), At("out.json")}, 1, At("missing.json") + ": cannot be read"},
      {{At("folder.json"), At("out.json")}, 1, At("folder.json") + ": cannot be read"},
      {{At("levels.json"), At("folder.json")}, 1, At("folder.json") + ": cannot be replaced (Is a directory)"},
      {{At("levels.json"), At("no/such/folder/out.json")},
       1,
       At("no/such/folder/out.json.tmp") + ": cannot be written"},
      {{"--check", At("levels.json"), At("missing.json")}, 1, At("missing.json") + " is not what"},
  };
  for (const Row& row : rows) {
    const Outcome o = RunTool(row.args);
    EXPECT_EQ(o.code, row.code) << o.output;
    EXPECT_NE(o.output.find(row.says), std::string::npos) << "got: " << o.output << "\nwanted: " << row.says;
  }
  EXPECT_FALSE(fs::exists(dir / "folder.json.tmp")) << "the temp file of a failed replace is removed";
  EXPECT_TRUE(fs::exists(dir / "folder.json" / "inside"));

  const Outcome fine = RunTool({At("levels.json"), At("out.json")});
  EXPECT_EQ(fine.code, 0) << fine.output;
  EXPECT_NE(fine.output.find(": 30 levels"), std::string::npos) << fine.output;
}

}  // namespace
