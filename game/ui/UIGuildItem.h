// One element guide on the game view: the element's shape with a lock overlay while the
// player does not own the element yet.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

class UIGuildItem : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ObjDisabled;  // the lock overlay

  void Fields(engine::FieldVisitor& v) override {
    Component::Fields(v);
    v("ObjDisabled", ObjDisabled);
  }

  void Initialize() {}
  // Owned (true) hides the lock.
  void SetState(bool state);
};

}  // namespace game
