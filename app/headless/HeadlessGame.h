// Whole games played headless by the bot: the scene loaded with the saved level set first,
// runs counted from the start tap to the game's verdict in the log, one line per run.
// Leans on the runtime, the game's log line "run: level N won|lost" and AutoplayBot.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "../Options.h"
#include "bot/AutoplayBot.h"

namespace engine {
class Runtime;
}

namespace app {

// The step of every headless frame, seconds of game time.
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// A run that has not ended after this many frames (600 s of game time) is stuck.
constexpr std::uint64_t kFramesPerRun = 60 * 600;

struct RunResult {
  int shownLevel = 0;  // 1-based, as the end screen shows it
  bool won = false;
  bool finished = false;  // false: the frame budget ran out first
  double seconds = 0;     // game time from the start of the run to the verdict
  int casts = 0, strokes = 0;
  std::string failCause;  // a lost run: what reached the player ("enemy reached", "bender hit")
};

// "level 3: won in 24.52 s, 7 casts, 8 strokes"
std::string FormatRun(const RunResult& run);

class HeadlessGame {
 public:
  explicit HeadlessGame(const Options& options);
  ~HeadlessGame();

  // Boots the game (BootGame); false with `error` set when the scene cannot be loaded. The
  // runtime is there from a good load on.
  bool Load(std::string& error);

  // Plays until the next run ends or `maxFrames` frames pass; `progress` is called once a
  // second of game time while a run goes on.
  RunResult PlayRun(std::uint64_t maxFrames, const std::function<void(int shownLevel, double seconds)>& progress = {});

  engine::Runtime& GetRuntime() { return *mRuntime; }
  // Where the preferences and the level events are written.
  const std::filesystem::path& DataDir() const { return mDataDir; }
  AutoplayBot& Bot() { return mBot; }
  std::uint64_t Frames() const { return mFrames; }
  void Step();
  // Called after every frame a run plays (tests measure what the frame shows); empty: none.
  void SetFrameWatcher(std::function<void()> watcher) { mWatcher = std::move(watcher); }

 private:
  struct Verdict {
    int shownLevel;
    bool won;
  };
  Options mOptions;
  std::filesystem::path mDataDir;
  std::unique_ptr<engine::Runtime> mRuntime;
  AutoplayBot mBot;
  std::uint64_t mFrames = 0;
  std::optional<Verdict> mVerdict;  // written by the log sink
  std::string mFailCause;           // the first "fail: " line of the run, from the log sink
  std::function<void()> mWatcher;
};

// `sigilcast --headless --autoplay|--lose`: prints one line per run and the summary.
int RunAutoplay(const Options& options);

}  // namespace app
