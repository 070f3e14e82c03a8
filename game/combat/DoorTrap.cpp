// Door trap: flames at the touch, burning after a second.
#include "game/combat/DoorTrap.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/combat/TouchSources.h"

namespace game {

// Turns a fire element's touch into a delayed burn that shrinks the whole trap. The trigger
// handler finds the element, OnElementTouched filters it and starts the sequence, and IsDone, set
// when a burn ends, shuts out later touches.
void DoorTrap::Fields(engine::FieldVisitor& v) {
  BaseTrap::Fields(v);
  v("Fire", Fire);
}

void DoorTrap::Reset() {
  BaseTrap::Reset();
  if (Fire) Fire->SetActive(false);
  // Full size is taken as scale 1 on each axis, whatever scale the door was placed with.
  GetTransform().SetLocalScale(engine::Vector3(1));
}

void DoorTrap::OnElementTouched(BaseElement& element) {
  if (IsDone || element.ElementType != eElementType::FIRE) return;
  if (Fire) Fire->SetActive(true);
  StartSequence(IBurn());
}

bool DoorTrap::HearsTrigger(const engine::Collider& other) const { return IsElementTouch(other.GetGameObject()); }

void DoorTrap::OnTriggerEnter(engine::Collider& other) {
  if (BaseElement* element = TouchingElement(other.GetGameObject())) OnElementTouched(*element);
}

engine::TimedSequence DoorTrap::IBurn() {
  co_await engine::WaitForSeconds(1.0f);
  // Drawn once before the loop, so the target height stays fixed while the door shrinks.
  const float floor = GetRuntime().GetRandom().Range(0.1f, 0.15f);
  while (ShrinkStep(floor)) co_await engine::NextFrame();
  IsDone = true;
  co_await engine::NextFrame();
}

}  // namespace game
