// The level-select panel: the level buttons found under LevelsParent when the panel is created,
// numbered by their place in that list and marked: the saved level, the levels won, the bosses.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/LevelItem.h"

namespace game {

class MenuLevels : public engine::Component {
 public:
  engine::Ref<engine::Transform> LevelsParent;
  std::vector<engine::Ref<LevelItem>> Items;  // active buttons only, in hierarchy order

  void Fields(engine::FieldVisitor& v) override {
    Component::Fields(v);
    v("LevelsParent", LevelsParent);
  }
  void Awake() override;
  void Start() override;

  void OnClick_Back();
};

}  // namespace game
