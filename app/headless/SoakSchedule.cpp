// The soak's mix: about seven runs in ten played to win, one lost, one restarted, and one in
// ten begun by a level-select reload.
#include "SoakSchedule.h"

#include <algorithm>

namespace app {

SoakSchedule::SoakSchedule(std::uint64_t seed, int levelButtons, int topLevel)
    : mRandom(seed * 0xD1B54A32D192ED03ull + 11), mLevelButtons(levelButtons), mTopLevel(topLevel) {}

SoakRun SoakSchedule::Next(int savedLevel) {
  SoakRun run;
  const int lower = std::min(savedLevel, mLevelButtons);  // buttons below the saved level
  const bool reload = savedLevel >= mTopLevel || mRandom.Range(0, 100) < 10;
  if (reload && lower > 0) run.reloadTo = mRandom.Range(0, lower);
  const int pick = mRandom.Range(0, 100);
  if (pick < 10) {
    run.act = SoakAct::Lose;
  } else if (pick < 20) {
    run.act = SoakAct::Restart;
    run.restartAfter = mRandom.Range(1.0f, 12.0f);
  }
  return run;
}

}  // namespace app
