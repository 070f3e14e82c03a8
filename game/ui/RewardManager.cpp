// Reward manager: the first reward not yet finished.
#include "game/ui/RewardManager.h"

namespace game {

void RewardManager::Awake() {
  instance = this;
  ActiveProgress = GetActiveProgress();
}

void RewardManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

const RewardItem* RewardManager::GetActiveProgress() const {
  for (const RewardItem& item : RewardsItems)
    if (!item.isFinished()) return &item;
  return nullptr;
}

}  // namespace game
