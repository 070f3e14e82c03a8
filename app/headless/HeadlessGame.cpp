// The run loop of bot games and its printed lines. A run begins in the frame the game state
// turns to GAME and ends at the game's own verdict line, so restarts count as the game counts.
#include "HeadlessGame.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string_view>

#include "../GameBoot.h"
#include "SoakRunner.h"
#include "TargetCoverage.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/flow/CommonSaves.h"
#include "game/flow/GameStateManager.h"

namespace app {

// Drives a booted game frame by frame with the bot and learns how each run ended by reading the
// game's log. Load installs a log sink that fills the verdict and fail cause while Step runs;
// PlayRun clears both, steps until a verdict appears or the frames run out, and packs the result.
// RunAutoplay repeats that on one game under a shared frame budget and prints a line per run
// through FormatRun. Load has to succeed before anything steps the game.
std::string FormatRun(const RunResult& run) {
  char line[160];
  std::snprintf(line, sizeof line, "level %d: %s in %.2f s, %d casts, %d strokes", run.shownLevel,
                run.finished ? (run.won ? "won" : "lost") : "unfinished", run.seconds, run.casts, run.strokes);
  return line;
}

HeadlessGame::HeadlessGame(const Options& options)
    : mOptions(options),
      mBot(options.seed, options.lose ? AutoplayBot::Mode::Idle : AutoplayBot::Mode::Play,
           options.casual ? AutoplayBot::Skill::Casual : AutoplayBot::Skill::Perfect) {}

// Defined here, where Runtime is a complete type, because the header only forward declares it and
// unique_ptr needs the full type to delete it.
HeadlessGame::~HeadlessGame() = default;

bool HeadlessGame::Load(std::string& error) {
  BootSetup setup;
  // The sink holds this object's address, so the object must stay in place while the runtime can
  // log.
  setup.alsoLog = [this](const std::string& line) {
    int shown = 0;
    char outcome[8] = {};
    // For "run: level 3 won, ..." sscanf fills in 3 and "won" and returns 2. The width of 7 leaves
    // room for the terminator in the 8 bytes. The return value counts conversions only, so a
    // missing comma would not be noticed.
    if (line.rfind("run: level ", 0) == 0 && std::sscanf(line.c_str(), "run: level %d %7[a-z],", &shown, outcome) == 2)
      mVerdict = Verdict{shown, std::string_view(outcome) == "won"};
    // Drops the six characters of the prefix. Later fail lines are ignored until PlayRun clears
    // the cause.
    if (line.rfind("fail: ", 0) == 0 && mFailCause.empty()) mFailCause = line.substr(6);
  };
  std::optional<BootedGame> game = BootGame(mOptions, std::move(setup), error);
  if (!game) return false;
  mDataDir = game->data;
  mRuntime = std::move(game->runtime);
  return true;
}

void HeadlessGame::Step() {
  mBot.Tick(*mRuntime);
  mRuntime->Step(kHeadlessFrame);
  ++mFrames;
}

RunResult HeadlessGame::PlayRun(std::uint64_t maxFrames, const std::function<void(int, double)>& progress) {
  RunResult run;
  // Must happen before the first Step: a verdict left from the previous run would end this one
  // after a single frame.
  mVerdict.reset();
  mFailCause.clear();
  mBot.ResetCounters();
  std::optional<double> startedAt;
  double lastReport = 0;
  for (std::uint64_t i = 0; i < maxFrames; ++i) {
    Step();
    if (mWatcher) mWatcher();
    // Tested after the step, so the start time is the clock at the end of the first frame seen in
    // play. Frames before it use up the budget but do not count as run time.
    if (!startedAt && game::GameStateManager::GAME_STATE == game::GameState::GAME) {
      startedAt = mRuntime->GetClock().Time();
      mBot.ResetCounters();  // strokes count from the start of the run
    }
    if (mVerdict) {
      run.finished = true;
      run.won = mVerdict->won;
      run.shownLevel = mVerdict->shownLevel;
      if (!run.won) run.failCause = mFailCause;
      break;
    }
    if (progress && startedAt && mRuntime->GetClock().Time() - lastReport >= 1.0) {
      lastReport = mRuntime->GetClock().Time();
      progress(game::CommonSaves::instance ? game::CommonSaves::instance->GetCurrentLevel() + 1 : 0,
               lastReport - *startedAt);
    }
  }
  // With no verdict to name the level, it comes from the save, which counts from 0: a stored 4 is
  // reported as 5.
  if (!run.finished && game::CommonSaves::instance) run.shownLevel = game::CommonSaves::instance->GetCurrentLevel() + 1;
  run.seconds = startedAt ? mRuntime->GetClock().Time() - *startedAt : 0.0;
  run.casts = mBot.Casts();
  run.strokes = mBot.Strokes();
  return run;
}

int RunAutoplay(const Options& o) {
  if (o.soak) return RunSoak(o);
  const auto start = std::chrono::steady_clock::now();
  HeadlessGame game(o);
  if (std::string error; !game.Load(error)) return BootFailed(error);
  // The progress line rewrites itself on a terminal and stays out of pipes and files.
  const bool tty = isatty(fileno(stderr)) != 0;
  auto progress = [&](int level, double seconds) {
    std::fprintf(stderr, "\rplaying level %d: %.0f s\033[K", level, seconds);
    std::fflush(stderr);
  };
  int won = 0, lost = 0;
  bool stuck = false;
  CoverageTally coverage;
  if (o.coverage)
    game.SetFrameWatcher([&] {
      coverage.Watch(*game.GetRuntime().GetScene(), game.Frames(),
                     game::GameStateManager::GAME_STATE == game::GameState::GAME);
    });
  // A frame count from the options is shared by all the runs; otherwise 3 runs get 3 x 36000 =
  // 108000 frames.
  std::uint64_t budget = o.frames.value_or(kFramesPerRun * o.runs);
  for (std::uint64_t r = 0; r < o.runs && budget > 0; ++r) {
    const std::uint64_t before = game.Frames();
    const RunResult run = game.PlayRun(std::min(budget, kFramesPerRun), tty ? std::function<void(int, double)>(progress)
                                                                            : std::function<void(int, double)>());
    // Takes off the frames really played, so a short run leaves more for later ones. The min keeps
    // the unsigned budget from wrapping below 0.
    budget -= std::min(budget, game.Frames() - before);
    if (tty) std::fprintf(stderr, "\r\033[K");
    std::printf("%s\n", FormatRun(run).c_str());
    std::fflush(stdout);
    if (!run.finished) {
      // Decides the exit code: 3 when a run hit the default limit, 0 when the caller's own frame
      // count ended it.
      stuck = !o.frames;  // out of the frames asked for is no fault
      break;
    }
    (run.won ? won : lost)++;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (o.coverage)
    std::printf("coverage: %d frames of play, %d with the fought enemy over a quarter hidden, worst %.0f%% (%s)\n",
                coverage.framesInPlay, coverage.framesHidden, coverage.worst * 100,
                coverage.worstCover.empty() ? "nothing" : coverage.worstCover.c_str());
  std::printf("summary: %d won, %d lost, %llu frames, %.0f ms\n", won, lost,
              static_cast<unsigned long long>(game.Frames()), ms);
  return stuck ? 3 : 0;
}

}  // namespace app
