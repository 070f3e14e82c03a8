// Ice trap: steam and melting from the frame of the touch.
#include "game/combat/IceTrap.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/combat/TouchSources.h"

namespace game {

// Melts the whole trap when a fire element touches it. The trigger handler resolves the element,
// OnElementTouched shows the steam and starts the melt, and Reset brings back full size for the
// next try.
void IceTrap::Fields(engine::FieldVisitor& v) {
  BaseTrap::Fields(v);
  v("Ice", Ice);
  v("Steam", Steam);
}

void IceTrap::Initialize() { BaseTrap::Initialize(); }

void IceTrap::Reset() {
  BaseTrap::Reset();
  // The melt itself does not hide the steam, so it stays switched on after the wall is down until
  // this line runs.
  if (Steam) Steam->SetActive(false);
  GetTransform().SetLocalScale(engine::Vector3(1));
}

void IceTrap::OnElementTouched(BaseElement& element) {
  if (IsDone || element.ElementType != eElementType::FIRE) return;
  if (Steam) Steam->SetActive(true);
  StartSequence(IScaleReverse());
}

bool IceTrap::HearsTrigger(const engine::Collider& other) const { return IsElementTouch(other.GetGameObject()); }

void IceTrap::OnTriggerEnter(engine::Collider& other) {
  if (BaseElement* element = TouchingElement(other.GetGameObject())) OnElementTouched(*element);
}

engine::TimedSequence IceTrap::IScaleReverse() {
  const float floor = GetRuntime().GetRandom().Range(0.1f, 0.15f);
  while (ShrinkStep(floor)) co_await engine::NextFrame();
  // Set only after the loop, so the trap does not count as done while the wall is still above its
  // floor.
  IsDone = true;
  co_await engine::NextFrame();
}

}  // namespace game
