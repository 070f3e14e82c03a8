// The per-scene animation system: steps every active and enabled Animator in the animation
// phase of the frame, and lists them for whoever poses bodies from their states.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Animator;

class AnimationSystem final : public SceneSystem {
 public:
  explicit AnimationSystem(Scene&) {}

  void OnPhase(FramePhase phase, float deltaTime) override;

  /// Active and enabled animators, in the order they were enabled.
  std::span<Animator* const> Animators() const { return mAnimators; }

  // Called by Animator from OnEnable and OnDisable.
  void Add(Animator& animator);
  void Remove(Animator& animator);

 private:
  std::vector<Animator*> mAnimators;
};

}  // namespace engine
