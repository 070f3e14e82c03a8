// Reward ranges against the saved level.
#include "game/ui/RewardItem.h"

#include "game/flow/CommonSaves.h"

namespace game {

bool RewardItem::isFinished() const { return RewardLevel < CommonSaves::instance->GetCurrentLevel() + 1; }

}  // namespace game
