// Reward ranges against the saved level: L + 1 is the shown number of the level being played.
#include "game/ui/RewardItem.h"

#include "game/flow/CommonSaves.h"

namespace game {

namespace {
int SavedLevel() { return CommonSaves::instance->GetCurrentLevel(); }
}  // namespace

bool RewardItem::isFinished() const { return RewardLevel < SavedLevel() + 1; }

float RewardItem::GetOldProgress() const {
  const int shown = SavedLevel() + 1;
  if (shown < StartLevel) return 0;
  return static_cast<float>(shown - StartLevel) / static_cast<float>(RewardLevel - StartLevel + 1);
}

float RewardItem::GetProgress() const {
  return static_cast<float>(SavedLevel() + 2 - StartLevel) / static_cast<float>(RewardLevel - StartLevel + 1);
}

}  // namespace game
