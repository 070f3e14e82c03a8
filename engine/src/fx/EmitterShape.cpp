// Emission shapes: a cone opening along +z from a disc, and a ball emitting outwards.
// Leans on glm; the cone tilts each particle by how far out on the disc it starts.
#include "EmitterShape.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

namespace {
float Draw(ParticleRandom& random) { return std::clamp(random.Value01(), 0.0f, 1.0f); }
}  // namespace

ShapeSample SampleShape(const ParticleEmitterSettings& s, ParticleRandom& random) {
  const float radius = std::max(0.0f, s.radius);
  if (s.shape == EmitterShape::Sphere) {
    const float z = 2.0f * Draw(random) - 1.0f;
    const float phi = glm::two_pi<float>() * Draw(random);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const glm::vec3 dir{ring * std::cos(phi), ring * std::sin(phi), z};
    return {dir * (radius * std::cbrt(Draw(random))), dir};
  }
  // sqrt keeps the disc evenly filled; the same fraction sets the tilt, so the edge of the
  // disc leaves at the full cone angle and the centre straight along +z (even for radius 0).
  const float out = std::sqrt(Draw(random));
  const float phi = glm::two_pi<float>() * Draw(random);
  const float tilt = glm::radians(std::clamp(s.coneAngle, 0.0f, 90.0f)) * out;
  const glm::vec3 radial{std::cos(phi), std::sin(phi), 0.0f};
  return {radial * (radius * out), radial * std::sin(tilt) + glm::vec3(0.0f, 0.0f, std::cos(tilt))};
}

}  // namespace engine
