// The particle component: its field table over the emitter's settings, play on awake, and a
// step at the object's world pose.
#include "engine/fx/ParticleSystem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/fx/EffectsSystem.h"

namespace engine {

namespace {
constexpr int kMaxParticles = 100000;
}  // namespace

void ParticleSystem::Fields(FieldVisitor& v) {
  // Start from the live settings, so a run-time rate change is what a writer sees.
  ParticleEmitterSettings s = mEmitter.Settings();
  v("duration", s.duration);
  v("looping", s.looping);
  v("startDelay", s.startDelay);
  v("emissionRate", s.emissionRate);
  v("startLifetime", s.startLifetime);
  v("startSpeed", s.startSpeed);
  v("startSize", s.startSize);
  v("startColor", s.startColor);
  v("endColor", s.endColor);
  v("gravityModifier", s.gravityModifier);
  v("shape", s.shape);
  v("coneAngle", s.coneAngle);
  v("radius", s.radius);
  v("maxParticles", s.maxParticles);
  // The pool is reserved whole at load: a typo of a few digits must not ask for gigabytes.
  if (s.maxParticles < 0 || s.maxParticles > kMaxParticles)
    throw LoadError("maxParticles: expected 0 to " + std::to_string(kMaxParticles) + ", found " +
                    std::to_string(s.maxParticles));
  v("playOnAwake", mPlayOnAwake);
  mEmitter.SetSettings(s);
}

void ParticleSystem::OnEnable() {
  GetScene().GetSystem<EffectsSystem>().Add(*this);
  if (mPlayOnAwake) mEmitter.Play();
}

void ParticleSystem::OnDisable() {
  if (auto* system = GetScene().FindSystem<EffectsSystem>()) system->Remove(*this);
  mEmitter.Stop();
  mEmitter.Clear();
}

void ParticleSystem::Step(float dt, ParticleRandom& random) {
  const Transform& t = GetTransform();
  mEmitter.Step(dt, t.GetPosition(), t.GetRotation(), random);
}

}  // namespace engine
