// ParticleSystem: the component that runs a ParticleEmitter at its object's world pose, so
// the game can swell and fade streams and the front end can draw the live particles.
// Leans on ParticleEmitter for the simulation and on the scene's effects system for stepping.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/fx/ParticleEmitter.h"

namespace engine {

template <>
struct EnumNames<EmitterShape> {
  static constexpr std::string_view values[] = {"Cone", "Sphere"};
  static constexpr std::span<const std::string_view> names{values};
};

/// Editable fields (seconds, world units, particles per second): duration, looping,
/// startDelay, emissionRate, startLifetime, startSpeed, startSize, startColor, endColor,
/// gravityModifier, shape ("Cone" | "Sphere"), coneAngle (degrees), radius, maxParticles,
/// playOnAwake (default true).
///
/// Stepped in the effects phase of every frame (after animators, before late updates) with
/// the frame's game delta, while active and enabled. With playOnAwake, a run starts each time
/// the component becomes active and enabled; deactivating stops the run and clears the
/// particles, so a reused effect starts clean.
class ParticleSystem final : public Component {
 public:
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Emission rate over time, particles per second. Read and write at any time (a stream
  /// swelling frame by frame); 0 or below emits nothing.
  float GetEmissionRate() const { return mEmitter.EmissionRate(); }
  void SetEmissionRate(float perSecond) { mEmitter.SetEmissionRate(perSecond); }
  /// Seconds from Play before the first particle; a change applies to the run in progress.
  float GetStartDelay() const { return mEmitter.StartDelay(); }
  void SetStartDelay(float seconds) { mEmitter.SetStartDelay(seconds); }
  bool GetPlayOnAwake() const { return mPlayOnAwake; }
  void SetPlayOnAwake(bool play) { mPlayOnAwake = play; }

  const ParticleEmitterSettings& GetSettings() const { return mEmitter.Settings(); }
  void SetSettings(const ParticleEmitterSettings& settings) { mEmitter.SetSettings(settings); }

  /// Starts a run (start delay first); nothing while one is on.
  void Play() { mEmitter.Play(); }
  /// No more emission; live particles play out.
  void Stop() { mEmitter.Stop(); }
  /// Removes the live particles at once.
  void Clear() { mEmitter.Clear(); }
  bool IsPlaying() const { return mEmitter.IsPlaying(); }
  /// Playing or still showing particles.
  bool IsAlive() const { return mEmitter.IsAlive(); }

  /// Live particles in world space, oldest first: what the front end draws.
  std::span<const Particle> Particles() const { return mEmitter.Particles(); }
  std::size_t ParticleCount() const { return mEmitter.ParticleCount(); }

  /// Called by the effects system: `dt` seconds of game time at the object's world pose.
  void Step(float dt, ParticleRandom& random);

 private:
  ParticleEmitter mEmitter;
  bool mPlayOnAwake = true;
};

}  // namespace engine
