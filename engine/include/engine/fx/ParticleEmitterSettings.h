// What a particle emitter emits: timing, start values, colour over life and emission shape.
// A plain struct; the particle component lists its fields for scene files.
#pragma once

#include <glm/vec4.hpp>

namespace engine {

enum class EmitterShape {
  Cone,    // from a disc of `radius` in the local xy plane, along local +z, opening by `coneAngle`
  Sphere,  // from inside a ball of `radius`, each particle moving away from the centre
};

struct ParticleEmitterSettings {
  float duration = 5.0f;         // seconds of emission per run, counted after the start delay
  bool looping = true;           // keep emitting past `duration`
  float startDelay = 0.0f;       // seconds from Play before the first particle
  float emissionRate = 10.0f;    // particles per second; 0 or below emits nothing
  float startLifetime = 5.0f;    // seconds
  float startSpeed = 5.0f;       // world units per second along the shape's direction
  float startSize = 1.0f;        // world units
  glm::vec4 startColor{1.0f};    // RGBA at birth ...
  glm::vec4 endColor{1.0f};      // ... and at the end of life, linear in between
  float gravityModifier = 0.0f;  // times the emitter's gravity (by default 9.81 down)
  EmitterShape shape = EmitterShape::Cone;
  float coneAngle = 25.0f;  // degrees between +z and the cone's side, 0..90
  float radius = 1.0f;      // world units: cone base or sphere
  int maxParticles = 1000;  // the pool size; emission beyond it is dropped
};

}  // namespace engine
