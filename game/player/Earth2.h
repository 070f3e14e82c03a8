// A second earth template class: the same boulder, with a part holder reference that its
// template may set and nothing reads.
#pragma once

#include "game/player/Earth.h"

namespace game {

class Earth2 : public Earth {
 public:
  void Fields(engine::FieldVisitor& v) override {
    Earth::Fields(v);
    v("PartParent", PartParent);
  }

 private:
  engine::Ref<engine::Transform> PartParent;
};

}  // namespace game
