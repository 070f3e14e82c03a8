// One button of the level-select panel: it stands for one 0-based level and, pressed, makes
// that the saved level and builds the scene again. Leans on CommonSaves and GameStateManager.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class LevelItem : public engine::Component {
 public:
  engine::Ref<engine::Text> txtLevel;
  int Index = 0;

  void Fields(engine::FieldVisitor& v) override {
    Component::Fields(v);
    v("txtLevel", txtLevel);
  }

  // Takes its place in the list: level `index`, labelled index + 1.
  void Initialize(int index);
  // Stores Index even when it is below the saved level; the reload happens at the end of the frame.
  void OnClick();
};

}  // namespace game
