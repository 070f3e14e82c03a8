// A panel switcher: exactly one of its panels is shown at a time. Panels are only hidden and
// shown, never rebuilt.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class MenuTransition : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Panels;

  void Fields(engine::FieldVisitor& v) override {
    Component::Fields(v);
    v("Panels", Panels);
  }

  // Hides every panel in list order, then shows the one at `index`.
  virtual void Activate(int index);
};

}  // namespace game
