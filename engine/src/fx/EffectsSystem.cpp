// Steps the scene's particle systems once per frame, after the animators.
// Stepping calls no game code, so the list cannot change while it is walked.
#include "engine/fx/EffectsSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

EffectsSystem::EffectsSystem(Scene& scene) : mRandom(scene.GetRuntime().GetRandom()) {}

void EffectsSystem::OnPhase(FramePhase phase, float deltaTime) {
  if (phase != FramePhase::Effects) return;
  for (ParticleSystem* s : mSystems) s->Step(deltaTime, mRandom);
}

void EffectsSystem::Add(ParticleSystem& system) {
  if (std::find(mSystems.begin(), mSystems.end(), &system) == mSystems.end()) mSystems.push_back(&system);
}

void EffectsSystem::Remove(ParticleSystem& system) { std::erase(mSystems, &system); }

}  // namespace engine
