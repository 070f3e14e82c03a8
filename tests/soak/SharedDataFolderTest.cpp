// Eight bot games on one data folder at once, as a player with a few windows (or scripts) would
// start them, while the test reads the saved game as fast as it can: every read is a whole file,
// the saved level never goes down, and each game that does not save says why once on stderr.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SharedDataFolder, EightGamesNeverTearTheSaveNorTakeTheLevelBack) {
  std::string pattern = (fs::temp_directory_path() / "sigil-shared-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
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

  int reads = 0, torn = 0, backwards = 0, highest = 0, finished = 0, failed = 0;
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
    if (!fs::exists(save)) continue;  // no game has won yet
    const auto json = nlohmann::json::parse(Read(save), nullptr, false);
    ++reads;
    if (json.is_discarded() || !json.is_object() || !json["PREF_CURRENT_LEVEL"].is_number_integer()) {
      ++torn;
      continue;
    }
    const int level = json["PREF_CURRENT_LEVEL"].get<int>();
    if (level < highest) ++backwards;
    highest = std::max(highest, level);
  }
  EXPECT_EQ(failed, 0) << "every game plays its runs to the end";
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_EQ(backwards, 0) << "of " << reads << " reads";
  EXPECT_GE(highest, 2) << "the game that saves keeps all of its wins";
  for (const Game& g : games) {
    const std::string err = Read(g.err);
    if (err.empty()) continue;  // this one saved
    const bool second = err.find("another game is saving in " + dir.string() + "; this one plays on without saving") !=
                        std::string::npos;
    const bool later = err.find("changed by another game since this one read it") != std::string::npos;
    EXPECT_TRUE(second || later) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "said once: " << err;
  }
  RecordProperty("reads", reads);
  fs::remove_all(dir);
}

}  // namespace
