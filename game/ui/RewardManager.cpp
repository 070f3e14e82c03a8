// Reward manager: the first reward not yet finished; a range that holds no level is refused
// at creation, since the progress divides by its length.
#include "game/ui/RewardManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/shared/ElementRules.h"

namespace game {

// Keeps a pointer to the reward being earned and maps elements to entries of the reward list.
// Awake repairs ranges that end before they start and only then picks the active entry; a range of
// 5 to 4 would otherwise make the progress divisor, RewardLevel - StartLevel + 1, zero. The
// pointer refers into RewardsItems, so code that grows or replaces that list must call Reset
// afterwards.
void RewardManager::Awake() {
  Manager::Awake();
  for (std::size_t i = 0; i < RewardsItems.size(); ++i) {
    RewardItem& item = RewardsItems[i];
    if (item.RewardLevel >= item.StartLevel) continue;
    GetRuntime().GetLog().Write(
        "RewardManager on '" + GetGameObject().GetName() + "': RewardsItems[" + std::to_string(i) + "] '" + item.Name +
        "' ends at level " + std::to_string(item.RewardLevel) + " before it starts at " +
        std::to_string(item.StartLevel) + "; it is taken as the one level " + std::to_string(item.StartLevel));
    item.RewardLevel = item.StartLevel;
  }
  ActiveProgress = GetActiveProgress();
}

// The saved level is read on each call. With 4 saved, the shown level is 5: an entry with
// RewardLevel 4 is passed over and one with 5 is returned.
const RewardItem* RewardManager::GetActiveProgress() const {
  for (const RewardItem& item : RewardsItems)
    if (!item.isFinished()) return &item;
  return nullptr;
}

std::string RewardManager::GetCurrentProgressTitle() const {
  return ActiveProgress ? ActiveProgress->Name : std::string("ALL FINISHED");
}

int RewardManager::IndexOf(eElementType element) {
  for (std::size_t i = 0; i < kRewardUnlocks.size(); ++i)
    if (kRewardUnlocks[i] == element) return static_cast<int>(i);
  return -1;
}

// A negative index gives NONE too, so the -1 from IndexOf can be passed straight in.
eElementType RewardManager::ElementOf(int index) {
  return index >= 0 && index < static_cast<int>(kRewardUnlocks.size()) ? kRewardUnlocks[index] : eElementType::NONE;
}

}  // namespace game
