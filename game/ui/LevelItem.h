// One button of the level-select panel: it stands for one 0-based level and, pressed, makes
// that the saved level and builds the scene again. Leans on CommonSaves and GameStateManager.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class LevelItem : public engine::Component {
 public:
  engine::Ref<engine::Text> txtLevel;
  // Marks, each optional: the level the game would start now, a level already won, a boss.
  engine::Ref<engine::GameObject> ObjCurrent;
  engine::Ref<engine::GameObject> ObjDone;
  engine::Ref<engine::GameObject> ObjBoss;
  int Index = 0;

  void Fields(engine::FieldVisitor& v) override {
    Component::Fields(v);
    v("txtLevel", txtLevel);
    v("ObjCurrent", ObjCurrent);
    v("ObjDone", ObjDone);
    v("ObjBoss", ObjBoss);
  }

  // Takes its place in the list: level `index`, labelled index + 1.
  void Initialize(int index);
  // Shows the marks; what the button does stays the same whatever they say.
  void SetMarks(bool current, bool done, bool boss);
  // Stores Index even when it is below the saved level; the reload happens at the end of the frame.
  void OnClick();
};

}  // namespace game
