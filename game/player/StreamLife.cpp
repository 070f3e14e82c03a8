// Fire and water streams: one timed life with each element's own rates.
#include "game/player/StreamLife.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

// Drives a stream's emission rate and touch volume frame by frame, then destroys the element. The
// caller's StreamRates supply the speeds, and the element supplies the frame time.
engine::TimedSequence StreamLife(BaseElement& element, engine::Ref<engine::ParticleSystem> particles,
                                 engine::Ref<engine::Transform> colliderParent, StreamRates rates) {
  co_await engine::WaitForSeconds(particles->GetStartDelay());
  const float target = *rates.target;
  // Rate and stretch finish separately; the loop runs until both are there, and whichever is first
  // is held at its end value. From 0 at 400 per second and 0.02 s frames, the rate passes 100 on
  // the 13th step, at 104, and is then set back.
  while (particles->GetEmissionRate() < target || colliderParent->GetLocalScale().z < 1) {
    const float dt = element.DeltaTime();
    if (particles->GetEmissionRate() < target)
      particles->SetEmissionRate(particles->GetEmissionRate() + rates.swell * dt);
    else
      particles->SetEmissionRate(target);
    if (colliderParent->GetLocalScale().z < 1)
      colliderParent->SetLocalScale(colliderParent->GetLocalScale() + engine::Vector3(0, 0, 2 * dt));
    else
      colliderParent->SetLocalScale(engine::Vector3(1));
    co_await engine::NextFrame();
  }
  // The swell may overshoot by a frame's rise; the hold always runs at the target.
  colliderParent->SetLocalScale(engine::Vector3(1));
  particles->SetEmissionRate(target);
  co_await engine::WaitForSeconds(0.5f);

  // The touch volume goes off before the fade, so the dying stream no longer touches anything
  // through it.
  colliderParent->GetGameObject().SetActive(false);
  while (particles->GetEmissionRate() > 0) {
    particles->SetEmissionRate(particles->GetEmissionRate() - rates.fade * element.DeltaTime());
    co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(0.75f);
  element.GetScene().Destroy(element.GetGameObject());
  co_await engine::NextFrame();
}

}  // namespace game
