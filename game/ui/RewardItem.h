// One reward of the reward list: a range of shown (1-based) level numbers whose last win
// unlocks the next element. Edited in the scene as an entry of RewardManager's list; reads the
// saved level through CommonSaves at the moment of each call.
#pragma once

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Fields.h"

namespace game {

struct RewardItem {
  int Index = 0;
  engine::Sprite Icon;  // both copies of the end screen's progress picture
  std::string Name;     // shown above the picture
  int StartLevel = 1;   // first shown level of the range
  int RewardLevel = 1;  // last shown level of the range; winning it earns the reward

  void Fields(engine::FieldVisitor& v) {
    v("Index", Index);
    v("Icon", Icon);
    v("Name", Name);
    v("StartLevel", StartLevel);
    v("RewardLevel", RewardLevel);
  }

  void Initialize(int index) { Index = index; }
  // Every level of the range has been won.
  bool isFinished() const;
  // Share of the range won before the level being played (0 before the range starts).
  float GetOldProgress() const;
  // Share of the range once the level being played is won; negative before the range.
  float GetProgress() const;
};

}  // namespace game
