// The electric element: a strike whose touch volume, as its template lays it out, lives for
// half a second. The two fields are template data its behaviour does not use.
#pragma once

#include "engine/core/Transform.h"
#include "game/player/BaseElement.h"

namespace game {

class Electiric : public BaseElement {
 public:
  engine::Ref<engine::Transform> ColliderParent;
  float MaxParticleValue = 100;

  void Fields(engine::FieldVisitor& v) override;
  // Starts ILower; its first step runs inside this call.
  void Initialize(eOwner owner) override;

 private:
  // Gone 0.5 s after the cast.
  engine::TimedSequence ILower();
};

}  // namespace game
