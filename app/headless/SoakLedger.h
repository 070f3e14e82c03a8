// The soak's book: what was live at each reset between runs, the heap and resident set, and
// whether each run left its level events; from it, the verdict and the closing figures.
// Counts are compared per level on show: every reset that sets up a level must hold no more
// objects, timed sequences or bodies than the first reset that set up the same level, whether
// the scene was just built or has been played in since.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ProcessMemory.h"
#include "engine/services/Sdks.h"

namespace app {

struct ResetCounts {
  std::size_t objects = 0, sequences = 0, bodies = 0;
};

struct ResetSample {
  int level = 0;       // catalogue index of the level on show for the next run
  bool fresh = false;  // the scene had just been built (start-up or a level-select reload)
  ResetCounts counts;
  MemorySample memory;
};

enum class SoakOutcome { Won, Lost, Restarted };

class SoakLedger {
 public:
  // Memory is compared between the reset after run `BaselineRun(runs)` and the last one.
  explicit SoakLedger(std::uint64_t runs);
  static std::uint64_t BaselineRun(std::uint64_t runs);
  static constexpr double kMemorySlack = 0.05;  // the end may be this much above the baseline

  // The reset after run `afterRun` (0: before the first run). Returns what grew, or "".
  std::string AddReset(std::uint64_t afterRun, const ResetSample& sample);
  // A finished run: `shownLevel` as the game reported it, `events` what it published meanwhile.
  // Returns what is wrong with the events, or "".
  std::string AddRun(int shownLevel, SoakOutcome outcome, bool reloaded, const std::vector<engine::LevelEvent>& events);

  bool Passed() const { return Failures().empty(); }
  std::vector<std::string> Failures() const;
  // The closing lines, one fact each.
  std::vector<std::string> Report(double wallSeconds) const;

  std::uint64_t Runs() const { return mWon + mLost + mRestarted; }

 private:
  std::uint64_t mBaselineRun;
  std::map<int, ResetCounts> mFirst;  // by level
  std::optional<ResetCounts> mMin, mMax;
  std::optional<MemorySample> mBaseline, mLast;
  std::uint64_t mLastRun = 0;
  std::uint64_t mWon = 0, mLost = 0, mRestarted = 0, mReloaded = 0;
  std::uint64_t mResets = 0, mResetsGrown = 0, mRunsIncomplete = 0;
  std::string mFirstGrowth, mFirstIncomplete;
};

}  // namespace app
