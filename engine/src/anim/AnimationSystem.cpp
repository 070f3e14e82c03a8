// Steps the scene's animators once per frame, after updates and timed sequences.
// Stepping calls no game code, so the list cannot change while it is walked.
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

void AnimationSystem::OnPhase(FramePhase phase, float deltaTime) {
  if (phase != FramePhase::Animation) return;
  for (Animator* a : mAnimators) a->Step(deltaTime);
}

void AnimationSystem::Add(Animator& animator) {
  if (std::find(mAnimators.begin(), mAnimators.end(), &animator) == mAnimators.end()) mAnimators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) { std::erase(mAnimators, &animator); }

}  // namespace engine
