// The random numbers a particle emitter draws, as a small interface the engine's seedable
// random source can stand behind. Same sequence in, same particles out.
#pragma once

namespace engine {

class ParticleRandom {
 public:
  virtual ~ParticleRandom() = default;
  /// A float in [0, 1]; values outside are clamped by the emitter.
  virtual float Value01() = 0;
};

}  // namespace engine
