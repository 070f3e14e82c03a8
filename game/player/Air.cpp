// Air: the gust's timed life.
#include "game/player/Air.h"

#include "engine/core/Scene.h"

namespace game {

void Air::Fields(engine::FieldVisitor& v) {
  BaseElement::Fields(v);
  v("Collider", Collider);
  v("AirEffects", AirEffects);
}

void Air::Initialize(eOwner owner) {
  mTransform = &GetTransform();
  Owner = owner;
  StartSequence(ILower());
}

engine::TimedSequence Air::ILower() {
  Collider->SetActive(true);
  float t = 0;
  do {
    const float dt = DeltaTime();
    for (auto& effect : AirEffects)
      if (effect) effect->Translate({0, 0, 5 * dt}, engine::Space::Self);
    // Tested before this frame's time is added: a long frame still counts from where it began.
    if (Collider->IsActiveSelf() && t > 0.5f) Collider->SetActive(false);
    t += dt;
    co_await engine::NextFrame();
  } while (t < 1);
  Collider->SetActive(false);
  co_await engine::WaitForSeconds(0.75f);
  GetScene().Destroy(GetGameObject());
  co_await engine::NextFrame();
}

}  // namespace game
