// The fire element: a flame stream held at the casting point whose touch volume stretches
// forward, holds, then goes off while the flame fades. Leans on StreamLife.
#pragma once

#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "game/player/BaseElement.h"

namespace game {

class Fire : public BaseElement {
 public:
  engine::Ref<engine::ParticleSystem> mParticleSystem;
  engine::Ref<engine::Transform> ColliderParent;  // its z-scale stretches the touch volume
  float MaxParticleValue = 100;                   // emission rate the flame swells to

  void Fields(engine::FieldVisitor& v) override;
  // Starts ILower; its first step runs inside this call.
  void Initialize(eOwner owner) override;

 private:
  // Swells at 400 per second, holds 0.5 s, fades at 600 per second, gone 0.75 s later.
  engine::TimedSequence ILower();
};

}  // namespace game
