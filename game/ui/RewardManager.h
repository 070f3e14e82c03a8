// The reward list and the reward being earned, chosen from the saved level when the scene is
// created and at every reset, never during a run. Leans on CommonSaves, created before it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/shared/Manager.h"
#include "game/shared/eElementType.h"
#include "game/ui/RewardItem.h"

namespace game {

class RewardManager : public Manager<RewardManager> {
 public:
  // In order; entries 0 to 3 unlock fire, air, water and electric.
  std::vector<RewardItem> RewardsItems;
  const RewardItem* ActiveProgress = nullptr;  // an entry of RewardsItems; none once all are finished

  void Fields(engine::FieldVisitor& v) override {
    Component::Fields(v);
    v("RewardsItems", RewardsItems);
  }
  void Awake() override;

  // The first entry not finished, or none.
  const RewardItem* GetActiveProgress() const;
  void Reset() { ActiveProgress = GetActiveProgress(); }
  bool IsHaveProgress() const { return ActiveProgress != nullptr; }
  // The active reward's name, "ALL FINISHED" when there is none.
  std::string GetCurrentProgressTitle() const;

  // The entry whose finish unlocks `element`: 0 to 3 for fire, air, water and electric; -1 for
  // earth, always owned, and for NONE.
  static int IndexOf(eElementType element);
  // The element entry `index` unlocks; NONE past the fourth.
  static eElementType ElementOf(int index);
};

}  // namespace game
