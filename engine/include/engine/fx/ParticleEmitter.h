// A particle emitter and its simulation: emission over time, motion, ageing, colour over life.
// Stand-alone (the particle component wraps it); leans on glm and a ParticleRandom.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/fx/Particle.h"
#include "engine/fx/ParticleEmitterSettings.h"
#include "engine/fx/ParticleRandom.h"

namespace engine {

/// A run starts at Play: nothing is emitted for the start delay, then `emissionRate`
/// particles per second for `duration` seconds, or for ever when looping. Particles keep
/// living after Stop or the end of a run. The pool holds `maxParticles` and is sized when
/// settings are set, so Step never allocates.
class ParticleEmitter {
 public:
  explicit ParticleEmitter(const ParticleEmitterSettings& settings = {});

  const ParticleEmitterSettings& Settings() const { return mSettings; }
  /// Replaces every setting and sizes the pool; if the new pool is smaller, the youngest
  /// particles beyond it go. The run in progress (time, carry) is kept.
  void SetSettings(const ParticleEmitterSettings& settings);

  /// Particles per second; may be changed every frame (a stream swelling or fading). <= 0: none.
  float EmissionRate() const { return mSettings.emissionRate; }
  void SetEmissionRate(float perSecond) { mSettings.emissionRate = perSecond; }
  /// Seconds from Play before emission; read at every Step, so a change applies to the run in progress.
  float StartDelay() const { return mSettings.startDelay; }
  void SetStartDelay(float seconds) { mSettings.startDelay = seconds; }
  /// The acceleration `gravityModifier` scales, in world units per second squared.
  glm::vec3 Gravity() const { return mGravity; }
  void SetGravity(const glm::vec3& gravity) { mGravity = gravity; }

  /// Starts a run from time 0 (start delay included). Does nothing while a run is on.
  void Play();
  /// Ends the run: no more emission; live particles play out.
  void Stop();
  /// Removes every live particle at once; the run, if any, goes on.
  void Clear();

  bool IsPlaying() const { return mPlaying; }
  /// Playing or still showing particles: the owner may destroy the effect once this is false.
  bool IsAlive() const { return mPlaying || !mParticles.empty(); }
  /// Seconds since Play, counting the start delay.
  float Time() const { return mTime; }

  /// Advances by dt seconds with the emitter at this world pose. New particles leave from
  /// between the previous Step's pose and this one, so a fast emitter draws an even trail.
  /// Shapes are along the emitter's local +z, turned by `rotation`.
  void Step(float dt, const glm::vec3& position, const glm::quat& rotation, ParticleRandom& random);

  /// Live particles, oldest first.
  std::span<const Particle> Particles() const { return mParticles; }
  std::size_t ParticleCount() const { return mParticles.size(); }

 private:
  void Emit(int count, float firstBirth, float interval, float dt, const glm::vec3& position, const glm::quat& rotation,
            ParticleRandom& random);

  ParticleEmitterSettings mSettings;
  std::vector<Particle> mParticles;
  glm::vec3 mGravity{0.0f, -9.81f, 0.0f};
  bool mPlaying = false;
  float mTime = 0.0f;
  float mCarry = 0.0f;  // fractional particles owed, in [0, 1)
  bool mHasLastPose = false;
  glm::vec3 mLastPosition{0.0f};
  glm::quat mLastRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
