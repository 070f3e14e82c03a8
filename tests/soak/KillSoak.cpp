// sigil_kill_soak: plays the headless bot game again and again on one data folder and kills it
// with SIGKILL at moments drawn from a seed, until the runs it printed add up to --runs. After
// every kill it checks what a player would find on the next start: a preferences file the game
// reads without complaint, and a saved level no lower than the last win the game printed.
// Leans on the game's own preference reader (engine FilePreferences) and POSIX processes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/services/FilePreferences.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Settings {
  fs::path game;
  fs::path dataDir;  // empty: a fresh folder of its own, removed when all went well
  std::uint64_t runs = 1000;
  std::uint64_t kills = 500;
  std::uint64_t seed = 1;
};

const char* kUsage =
    "usage: sigil_kill_soak --game PATH [--data-dir DIR] [--runs N] [--kills K] [--seed S]\n"
    "  plays `PATH --headless --autoplay` on DIR until N runs were printed, killing it about K\n"
    "  times at seeded moments; after each kill the saved game must read back and hold the last\n"
    "  printed win\n";

std::optional<Settings> Parse(int argc, char** argv) {
  Settings s;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const std::string v = argv[++i];
    char* end = nullptr;
    const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
    const bool number = !v.empty() && *end == '\0';
    if (a == "--game")
      s.game = v;
    else if (a == "--data-dir")
      s.dataDir = v;
    else if (a == "--runs" && number && n > 0)
      s.runs = n;
    else if (a == "--kills" && number)
      s.kills = n;
    else if (a == "--seed" && number)
      s.seed = n;
    else
      return std::nullopt;
  }
  if (s.game.empty()) return std::nullopt;
  return s;
}

// One printed run: "level 12: won in 30.10 s, 9 casts, 10 strokes".
struct RunLine {
  int shown = 0;
  bool won = false;
};
std::optional<RunLine> ParseRun(const std::string& line) {
  RunLine r;
  char outcome[12] = {};
  if (std::sscanf(line.c_str(), "level %d: %11s", &r.shown, outcome) != 2) return std::nullopt;
  const std::string o = outcome;
  if (o != "won" && o != "lost") return std::nullopt;
  r.won = o == "won";
  return r;
}

// The game, its stdout on a pipe.
struct Child {
  pid_t pid = -1;
  int out = -1;
};

Child Launch(const Settings& s, const fs::path& data, std::uint64_t runs, std::uint64_t seed) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const std::string runsText = std::to_string(runs), seedText = std::to_string(seed);
  const std::string game = s.game.string(), dataText = data.string();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    execl(game.c_str(), game.c_str(), "--headless", "--autoplay", "--runs", runsText.c_str(), "--data-dir",
          dataText.c_str(), "--seed", seedText.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  return {pid, fds[0]};
}

// What a kill left behind, as the next start of the game would read it.
struct SaveCheck {
  std::string problem;  // empty: fine
  int saved = 0;
  bool temp = false;  // a write was cut between the temp file and the rename
};

SaveCheck CheckSave(const fs::path& data, int lastWin) {
  SaveCheck c;
  const fs::path file = data / "preferences.json";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(data, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("preferences.json.bad-", 0) == 0) c.problem = "the game moved an unreadable " + name + " aside";
    if (name == "preferences.json.tmp") c.temp = true;
  }
  if (!c.problem.empty()) return c;
  if (!fs::exists(file)) {
    if (lastWin > 0) c.problem = "no preferences.json after the win of level " + std::to_string(lastWin);
    return c;
  }
  std::vector<std::string> complaints;
  engine::FilePreferences prefs(file, [&](const std::string& line) { complaints.push_back(line); });
  if (!complaints.empty()) {
    c.problem = complaints.front();
    return c;
  }
  c.saved = prefs.GetInt("PREF_CURRENT_LEVEL", 0);
  // A win of shown level N saves level N (0-based: the next one).
  if (c.saved < lastWin)
    c.problem =
        "saved level " + std::to_string(c.saved) + " is below the printed win of level " + std::to_string(lastWin);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  const auto settings = Parse(argc, argv);
  if (!settings) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const Settings& s = *settings;
  const bool ownFolder = s.dataDir.empty();
  fs::path data = s.dataDir;
  if (ownFolder) {
    std::string pattern = (fs::temp_directory_path() / "sigil-kill-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("sigil_kill_soak: mkdtemp");
      return 2;
    }
    data = pattern;
  }
  fs::create_directories(data);
  const auto started = Clock::now();

  engine::Random random(s.seed * 0x2545F4914F6CDD1Dull + 3);
  std::uint64_t runs = 0, wins = 0, kills = 0, launches = 0, onTheLine = 0;
  std::uint64_t tempLeft = 0, winSavedUnprinted = 0, beforeFirstLine = 0;
  int lastWin = 0, lowestSaved = 0;
  std::vector<std::string> failures;
  double runSeconds = 0.05;  // wall time of one printed run, learnt as lines come

  while (runs < s.runs && failures.empty()) {
    const std::uint64_t left = s.runs - runs;
    const Child child = Launch(s, data, left, s.seed * 1000 + launches);
    ++launches;
    if (child.pid < 0) {
      failures.push_back("could not start " + s.game.string());
      break;
    }
    // The kill for this launch: after `afterLines` printed runs, at once on that line (a third
    // of the time, when it is a win) or a random part of a run later.
    const bool kill = kills < s.kills;
    const std::uint64_t killsLeft = std::max<std::uint64_t>(1, s.kills - kills);
    const int spread = static_cast<int>(std::max<std::uint64_t>(1, 2 * left / killsLeft));
    const std::uint64_t afterLines = static_cast<std::uint64_t>(random.Range(0, spread));
    const bool atOnce = afterLines > 0 && random.Range(0, 3) == 0;
    const double delay = random.Range(0.0f, 1.0f) * runSeconds * (afterLines == 0 ? 4 : 1);

    std::string pending;
    std::uint64_t lines = 0;
    std::optional<Clock::time_point> killAt;
    if (kill && afterLines == 0)
      killAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
    auto lastLine = Clock::now();
    bool killed = false, open = true;
    auto take = [&](const std::string& line) {
      const auto run = ParseRun(line);
      if (!run) return;
      ++runs;
      ++lines;
      const auto now = Clock::now();
      runSeconds = 0.8 * runSeconds + 0.2 * std::chrono::duration<double>(now - lastLine).count();
      lastLine = now;
      if (run->won) {
        ++wins;
        lastWin = run->shown;
      }
      if (kill && !killed && !killAt && lines == afterLines) {
        if (atOnce && run->won) {
          killAt = now;
          ++onTheLine;
        } else {
          killAt = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
        }
      }
    };
    while (open) {
      if (killAt && !killed && Clock::now() >= *killAt) {
        ::kill(child.pid, SIGKILL);
        killed = true;
        ++kills;
        if (lines == 0) ++beforeFirstLine;
      }
      int timeout = 200;
      if (killAt && !killed)
        timeout = static_cast<int>(std::clamp<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(*killAt - Clock::now()).count(), 0, 200));
      pollfd p{child.out, POLLIN, 0};
      if (poll(&p, 1, timeout) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(child.out, buffer, sizeof buffer);
      if (n <= 0) {
        open = false;
        break;
      }
      pending.append(buffer, static_cast<std::size_t>(n));
      // Lines the game printed before it died still count: they are in the pipe.
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        take(pending.substr(0, end));
        pending.erase(0, end + 1);
      }
    }
    close(child.out);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      failures.push_back("launch " + std::to_string(launches) + " ended by itself with status " +
                         std::to_string(status));
      break;
    }
    const SaveCheck check = CheckSave(data, lastWin);
    if (!check.problem.empty()) {
      failures.push_back("after launch " + std::to_string(launches) + (killed ? " (killed)" : "") + ": " +
                         check.problem);
      break;
    }
    if (killed) {
      tempLeft += check.temp;
      if (check.saved > lastWin) ++winSavedUnprinted;
    }
    lowestSaved = launches == 1 ? check.saved - lastWin : std::min(lowestSaved, check.saved - lastWin);
  }

  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  std::printf(
      "kill soak: %llu runs printed (%llu won) over %llu launches, %llu killed (%llu on a win line, "
      "%llu before the first line)\n",
      static_cast<unsigned long long>(runs), static_cast<unsigned long long>(wins),
      static_cast<unsigned long long>(launches), static_cast<unsigned long long>(kills),
      static_cast<unsigned long long>(onTheLine), static_cast<unsigned long long>(beforeFirstLine));
  std::printf("  last printed win: level %d; saved minus last win at the closest: %d\n", lastWin, lowestSaved);
  std::printf("  kills after a win was saved but before its line: %llu; leaving a temp file: %llu\n",
              static_cast<unsigned long long>(winSavedUnprinted), static_cast<unsigned long long>(tempLeft));
  std::printf("  wall: %.1f s\n", wall);
  for (const std::string& f : failures) std::printf("kill soak: FAILED: %s\n", f.c_str());
  if (failures.empty()) {
    std::printf("kill soak: passed\n");
    if (ownFolder) fs::remove_all(data);
  } else {
    std::printf("kill soak: data folder kept at %s\n", data.string().c_str());
  }
  return failures.empty() ? 0 : 1;
}
