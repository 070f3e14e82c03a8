// Eight bot games on one data folder at once, as a player with a few windows (or scripts) would
// start them, while the test reads the saved game as fast as it can: every read is a whole file,
// the saved level never goes down, and each game that does not save says why once on stderr.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/SavedLevelReads.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using sigiltest::ReadAll;

TEST(SharedDataFolder, EightGamesNeverTearTheSaveNorTakeTheLevelBack) {
  const sigiltest::TempFolder folder("sigil-shared");
  const fs::path dir = folder.Path();
  const fs::path save = dir / "preferences.json";

  struct Game {
    pid_t pid;
    fs::path err;
  };
  std::vector<Game> games;
  for (int i = 0; i < 8; ++i) {
    const fs::path err = dir / ("stderr-" + std::to_string(i));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, 2);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      const std::string seed = std::to_string(i + 1);
      ::execl(SIGIL_GAME, SIGIL_GAME, "--autoplay", "--runs", "2", "--seed", seed.c_str(), "--data-dir", dir.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    games.push_back({pid, err});
  }

  sigiltest::SavedLevelReads seen;
  int finished = 0, failed = 0;
  for (std::size_t running = games.size(); running > 0;) {
    for (Game& g : games) {
      int status = 0;
      if (g.pid > 0 && ::waitpid(g.pid, &status, WNOHANG) == g.pid) {
        g.pid = 0;
        --running;
        ++finished;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
      }
    }
    if (fs::exists(save)) seen.Take(ReadAll(save));  // none before the first win
  }
  EXPECT_EQ(failed, 0) << "every game plays its runs to the end";
  EXPECT_EQ(seen.torn, 0) << "of " << seen.reads << " reads";
  EXPECT_EQ(seen.backwards, 0) << "of " << seen.reads << " reads";
  EXPECT_GE(seen.highest, 2) << "the game that saves keeps all of its wins";
  for (const Game& g : games) {
    const std::string err = ReadAll(g.err);
    if (err.empty()) continue;  // this one saved
    const bool second = err.find("another game is saving in " + dir.string() + "; this one plays on without saving") !=
                        std::string::npos;
    const bool later = err.find("changed by another game since this one read it") != std::string::npos;
    EXPECT_TRUE(second || later) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "said once: " << err;
  }
  RecordProperty("reads", seen.reads);
}

}  // namespace
