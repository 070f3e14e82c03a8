// The water element: a stream held at the casting point like fire, slower to swell and fade,
// always at 100 particles per second. Leans on StreamLife.
#pragma once

#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "game/player/BaseElement.h"

namespace game {

class Water : public BaseElement {
 public:
  engine::Ref<engine::ParticleSystem> mParticleSystem;
  engine::Ref<engine::Transform> ColliderParent;  // its z-scale stretches the touch volume

  void Fields(engine::FieldVisitor& v) override;
  // Starts ILower; its first step runs inside this call.
  void Initialize(eOwner owner) override;

 private:
  // Swells at 200 per second, holds 0.5 s, fades at 400 per second, gone 0.75 s later.
  engine::TimedSequence ILower();
};

}  // namespace game
