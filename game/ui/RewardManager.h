// The reward list and the reward being earned, chosen from the saved level when the scene is
// created and at every reset. Filled in with the end screen subsystem.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/ui/RewardItem.h"

namespace game {

class RewardManager : public engine::Component {
 public:
  static inline RewardManager* instance = nullptr;

  std::vector<RewardItem> RewardsItems;
  const RewardItem* ActiveProgress = nullptr;  // none once every reward is finished

  void Fields(engine::FieldVisitor& v) override {
    Component::Fields(v);
    v("RewardsItems", RewardsItems);
  }
  // Reads the saved level: CommonSaves is created first.
  void Awake() override;
  void OnDestroy() override;

  const RewardItem* GetActiveProgress() const;
  void Reset() { ActiveProgress = GetActiveProgress(); }
  bool IsHaveProgress() const { return ActiveProgress != nullptr; }
};

}  // namespace game
