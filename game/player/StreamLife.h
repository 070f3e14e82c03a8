// The life shared by the two held streams, fire and water: swell, hold, switch off, fade, go.
// Leans on the effects module's particle system and on the element's own timed sequences.
#pragma once

#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "game/player/BaseElement.h"

namespace game {

struct StreamRates {
  const float* target;  // emission rate held, particles per second; read once the start delay is over
  float swell;          // rise per second while swelling
  float fade;           // fall per second after the touch volume is off
};

// Runs on `element`: after the particle system's start delay the rate rises to `target` while
// `colliderParent` stretches to z-scale 1 (2 per second); both snap, hold 0.5 s, the touch
// volume goes off, the rate falls to 0 or below, and 0.75 s later the element is destroyed.
engine::TimedSequence StreamLife(BaseElement& element, engine::Ref<engine::ParticleSystem> particles,
                                 engine::Ref<engine::Transform> colliderParent, StreamRates rates);

}  // namespace game
