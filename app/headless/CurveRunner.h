// The difficulty curve: every level of the catalogue played by the bot from a fresh saved game
// over several seeds, one run each, and what came of it per level.
// Leans on HeadlessGame; drawing the figures is the caller's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../Options.h"

namespace app {

struct LevelCurve {
  int shownLevel = 0;
  bool boss = false, tutorial = false;
  int runs = 0, won = 0;
  double seconds = 0;  // summed over the runs; see MeanSeconds
  int casts = 0;
  int enemyReached = 0, benderHit = 0, stuck = 0;  // losses by cause; stuck: no verdict in 600 s (a trap held)

  double WinRate() const { return runs ? static_cast<double>(won) / runs : 0; }
  double MeanSeconds() const { return runs ? seconds / runs : 0; }
  double MeanCasts() const { return runs ? static_cast<double>(casts) / runs : 0; }
};

struct CurveOptions {
  int firstLevel = 1, lastLevel = 30;  // shown numbers, both ends included
  int seeds = 20;                      // seeds 1..seeds for each level
  bool casual = true;
};

// Plays the curve; `base` gives the assets folder and scene. `onRun` is told after each run.
std::vector<LevelCurve> PlayCurve(const Options& base, const CurveOptions& curve,
                                  const std::function<void(const LevelCurve&)>& onRun = {});

// The table the tool prints: a header and one line per level.
std::string FormatCurve(const std::vector<LevelCurve>& levels);

}  // namespace app
