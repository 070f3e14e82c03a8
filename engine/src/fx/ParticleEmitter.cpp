// Particle simulation: emission with carry-over between frames, semi-implicit motion, ageing.
// Works in a pool reserved up front; Step only writes into it.
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>

#include "EmitterShape.h"

namespace engine {

ParticleEmitter::ParticleEmitter(const ParticleEmitterSettings& settings) { SetSettings(settings); }

void ParticleEmitter::SetSettings(const ParticleEmitterSettings& settings) {
  mSettings = settings;
  const auto capacity = static_cast<std::size_t>(std::max(0, mSettings.maxParticles));
  if (mParticles.size() > capacity) mParticles.resize(capacity);
  if (mParticles.capacity() != capacity) {
    std::vector<Particle> pool;
    pool.reserve(capacity);
    pool.assign(mParticles.begin(), mParticles.end());
    mParticles.swap(pool);
  }
}

void ParticleEmitter::Play() {
  if (mPlaying) return;
  mPlaying = true;
  mTime = 0.0f;
  mCarry = 0.0f;
  mHasLastPose = false;
}

void ParticleEmitter::Stop() { mPlaying = false; }

void ParticleEmitter::Clear() { mParticles.clear(); }

void ParticleEmitter::Step(float dt, const glm::vec3& position, const glm::quat& rotation, ParticleRandom& random) {
  if (!(dt > 0.0f)) return;
  if (!mHasLastPose) {
    mLastPosition = position;
    mLastRotation = rotation;
    mHasLastPose = true;
  }

  // Existing particles first, so the ones born this step are not moved twice.
  const glm::vec3 gravity = mGravity * mSettings.gravityModifier;
  for (Particle& p : mParticles) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  mParticles.erase(
      std::remove_if(mParticles.begin(), mParticles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      mParticles.end());

  if (mPlaying) {
    const float before = mTime;
    mTime += dt;
    const float start = std::max(0.0f, mSettings.startDelay);
    const float end =
        mSettings.looping ? std::numeric_limits<float>::infinity() : start + std::max(0.0f, mSettings.duration);
    // The part of this step that lies inside the emission window, in step-local seconds.
    const float from = std::max(before, start) - before;
    const float to = std::min(mTime, end) - before;
    const float rate = mSettings.emissionRate;
    if (to > from && rate > 0.0f) {
      const float owedBefore = mCarry;
      mCarry += rate * (to - from);
      const float whole = std::floor(mCarry);
      mCarry -= whole;
      // Particle k (1-based) was due when the carry reached k.
      const float interval = 1.0f / rate;
      Emit(static_cast<int>(whole), from + (1.0f - owedBefore) * interval, interval, dt, position, rotation, random);
    }
    if (mTime >= end) mPlaying = false;
  }

  for (Particle& p : mParticles) p.color = glm::mix(mSettings.startColor, mSettings.endColor, p.age / p.lifetime);

  mLastPosition = position;
  mLastRotation = rotation;
}

void ParticleEmitter::Emit(int count, float firstBirth, float interval, float dt, const glm::vec3& position,
                           const glm::quat& rotation, ParticleRandom& random) {
  const glm::vec3 gravity = mGravity * mSettings.gravityModifier;
  const float lifetime = mSettings.startLifetime;
  const auto pool = static_cast<std::size_t>(std::max(0, mSettings.maxParticles));
  for (int k = 0; k < count; ++k) {
    if (mParticles.size() >= pool) return;  // full pool: the rest are dropped
    const float birth = std::min(dt, firstBirth + static_cast<float>(k) * interval);
    const float along = birth / dt;  // where between last Step's pose and this one it left
    const glm::vec3 origin = glm::mix(mLastPosition, position, along);
    const glm::quat turn = glm::slerp(mLastRotation, rotation, along);
    const ShapeSample shape = SampleShape(mSettings, random);

    Particle p;
    p.age = dt - birth;
    p.lifetime = lifetime;
    if (p.age >= p.lifetime) continue;  // born and gone within the step
    p.size = mSettings.startSize;
    p.velocity = turn * shape.direction * mSettings.startSpeed + gravity * p.age;
    p.position = origin + turn * shape.position + p.velocity * p.age;
    mParticles.push_back(p);
  }
}

}  // namespace engine
