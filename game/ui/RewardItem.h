// One reward of the reward list: a range of shown (1-based) level numbers whose last win
// unlocks the next element. Edited in the scene as an entry of RewardManager's list.
#pragma once

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Fields.h"

namespace game {

struct RewardItem {
  int Index = 0;
  engine::Sprite Icon;
  std::string Name;
  int StartLevel = 1;
  int RewardLevel = 1;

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
};

}  // namespace game
