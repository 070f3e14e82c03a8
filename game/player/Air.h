// The air element: a short gust whose visual parts fly forward from where it was cast while
// its touch volume is live for the first half second.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/BaseElement.h"

namespace game {

class Air : public BaseElement {
 public:
  engine::Ref<engine::GameObject> Collider;                // holds the touch volume; switched by ILower
  std::vector<engine::Ref<engine::Transform>> AirEffects;  // fly forward at 5 units/s

  void Fields(engine::FieldVisitor& v) override;
  // Starts ILower; its first step runs inside this call.
  void Initialize(eOwner owner) override;

 private:
  // Touch volume on until the elapsed time passes 0.5 s, gust for 1 s, gone 0.75 s later.
  engine::TimedSequence ILower();
};

}  // namespace game
