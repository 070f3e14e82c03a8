// One live particle as the renderer reads it. Positions and velocities are in world space,
// so particles already emitted stay where they are when the emitter moves.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};  // world units
  glm::vec3 velocity{0.0f};  // world units per second
  glm::vec4 color{1.0f};     // RGBA, the colour over life at the current age
  float size = 1.0f;         // world units across
  float age = 0.0f;          // seconds since birth
  float lifetime = 1.0f;     // seconds; the particle is removed when age reaches it
};

}  // namespace engine
