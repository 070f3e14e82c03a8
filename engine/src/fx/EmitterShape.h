// Where on its shape a particle starts and which way it leaves, in the emitter's local space.
// Internal to the emitter; draws a fixed number of randoms per particle so runs replay exactly.
#pragma once

#include <glm/vec3.hpp>

#include "engine/fx/ParticleEmitterSettings.h"
#include "engine/fx/ParticleRandom.h"

namespace engine {

struct ShapeSample {
  glm::vec3 position;   // local offset from the emitter
  glm::vec3 direction;  // local unit vector
};

ShapeSample SampleShape(const ParticleEmitterSettings& settings, ParticleRandom& random);

}  // namespace engine
