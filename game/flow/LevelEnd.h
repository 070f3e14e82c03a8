// The end marker of a level: where the player walks after the last stage. Only its pose is
// used; the marker itself stays hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class LevelEnd : public engine::Component {
 public:
  engine::Ref<engine::GameObject> StandSign;

  void Fields(engine::FieldVisitor& v) override {
    Component::Fields(v);
    v("StandSign", StandSign);
  }
  void Initialize() { StandSign->SetActive(false); }
  void Reset() {}
};

}  // namespace game
