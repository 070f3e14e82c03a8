// What the soak does with each run, drawn from its seed: play to win, lose on purpose, restart
// part way through, and before some runs pick a lower level on the level-select panel (the scene
// is built again). Past the top level it always goes back down, so the catalogue is looped.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Random.h"

namespace app {

enum class SoakAct {
  Play,     // the bot fights to win
  Lose,     // the bot never draws: the enemies win (where they cannot, it gives up by restart)
  Restart,  // the bot fights, then taps restart `restartAfter` seconds into the run
};

struct SoakRun {
  SoakAct act = SoakAct::Play;
  double restartAfter = 0;      // seconds of the run, for Restart
  std::optional<int> reloadTo;  // 0-based level picked on the level-select panel first
};

class SoakSchedule {
 public:
  // `levelButtons`: buttons on the level-select panel (levels 0 .. levelButtons-1);
  // `topLevel`: the saved level from which the next run is always sent back down.
  SoakSchedule(std::uint64_t seed, int levelButtons, int topLevel);

  SoakRun Next(int savedLevel);

 private:
  engine::Random mRandom;
  int mLevelButtons;
  int mTopLevel;
};

}  // namespace app
