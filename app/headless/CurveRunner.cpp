// Curve runs: a fresh data folder for each, so every run starts as a player who reached that
// level, with the rewards of the levels before it and nothing else.
#include "CurveRunner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "HeadlessGame.h"
#include "ScratchFolder.h"
#include "engine/core/Runtime.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MainLevelManager.h"

namespace app {

// Plays each level of the range once per seed and adds the results up into one row per level,
// which FormatCurve turns into a text table. Each pass copies the base options, overrides the bot,
// seed, level and data folder, builds a new game and sorts its single run into exactly one outcome
// counter. Rows hold plain sums, and the means are worked out when the table is printed. A folder
// or load failure throws, so the caller gets no partial list.
std::vector<LevelCurve> PlayCurve(const Options& base, const CurveOptions& curve,
                                  const std::function<void(const LevelCurve&)>& onRun) {
  std::vector<LevelCurve> levels;
  for (int shown = curve.firstLevel; shown <= curve.lastLevel; ++shown) {
    LevelCurve& level = levels.emplace_back();
    level.shownLevel = shown;
    for (int seed = 1; seed <= curve.seeds; ++seed) {
      Options o = base;
      o.autoplay = true;
      o.casual = curve.casual;
      o.seed = static_cast<std::uint64_t>(seed);
      // The option counts levels from 0: shown level 5 is played as level 4.
      o.level = shown - 1;
      // Declared outside the inner block so that the game is destroyed before its data folder is
      // removed.
      const ScratchFolder data("sigil-curve");
      if (data.Path().empty()) throw std::runtime_error("cannot make a scratch folder in the temporary folder");
      o.dataDir = data.Path();
      {
        HeadlessGame game(o);
        std::string error;
        if (!game.Load(error)) throw std::runtime_error(error);
        const RunResult run = game.PlayRun(kFramesPerRun);
        if (auto* catalogue = game::MainLevelManager::instance; catalogue && catalogue->ActiveLevel) {
          // The boss flag is set anew by each run, while the tutorial flag stays on once one seed
          // has seen it.
          level.boss = catalogue->ActiveLevel->LevelType != game::eLevelType::NORMAL;
          level.tutorial = level.tutorial || catalogue->ActiveTutorial != game::eElementType::NONE;
        }
        ++level.runs;
        level.seconds += run.seconds;
        level.casts += run.casts;
        if (!run.finished)
          ++level.stuck;
        else if (run.won)
          ++level.won;
        else if (run.failCause == "bender hit")
          ++level.benderHit;
        else
          ++level.enemyReached;
      }
      // Passes the level's totals so far, not the figures of the single run.
      if (onRun) onRun(level);
    }
  }
  return levels;
}

std::string FormatCurve(const std::vector<LevelCurve>& levels) {
  std::string out = "level  kind      runs   won  mean s  casts  enemy reached  bender hit  stuck\n";
  for (const LevelCurve& l : levels) {
    char line[160];
    // WinRate is a fraction: 17 wins in 20 runs give 0.85, printed as 85%.
    std::snprintf(line, sizeof line, "%5d  %-8s  %4d  %3.0f%%  %6.1f  %5.1f  %13d  %10d  %5d\n", l.shownLevel,
                  l.boss       ? "boss"
                  : l.tutorial ? "tutorial"
                               : "",
                  l.runs, 100 * l.WinRate(), l.MeanSeconds(), l.MeanCasts(), l.enemyReached, l.benderHit, l.stuck);
    out += line;
  }
  return out;
}

}  // namespace app
