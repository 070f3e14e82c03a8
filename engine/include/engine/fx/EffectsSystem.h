// The per-scene effects system: steps every active and enabled ParticleSystem in the effects
// phase, drawing its randoms from the runtime's one seedable source, and lists them for drawing.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleRandom.h"

namespace engine {

class ParticleSystem;

class EffectsSystem final : public SceneSystem {
 public:
  explicit EffectsSystem(Scene& scene);

  void OnPhase(FramePhase phase, float deltaTime) override;

  /// Active and enabled particle systems, in the order they were enabled.
  std::span<ParticleSystem* const> ParticleSystems() const { return mSystems; }

  // Called by ParticleSystem from OnEnable and OnDisable.
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);

 private:
  class RuntimeRandom final : public ParticleRandom {
   public:
    explicit RuntimeRandom(Random& random) : mRandom(random) {}
    float Value01() override { return mRandom.Value(); }

   private:
    Random& mRandom;
  };

  RuntimeRandom mRandom;
  std::vector<ParticleSystem*> mSystems;
};

}  // namespace engine
