// Fire trap: the burn-out and the flames it gets back.
#include "game/combat/FireTrap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/combat/TouchSources.h"

namespace game {

void FireTrap::Fields(engine::FieldVisitor& v) {
  BaseTrap::Fields(v);
  v("Fire", Fire);
}

void FireTrap::Initialize() {
  BaseTrap::Initialize();
  if (Fire)
    StartEmissionRate = Fire->GetEmissionRate();
  else
    GetRuntime().GetLog().Write(GetGameObject().GetName() + ": FireTrap has no Fire; water puts nothing out");
}

void FireTrap::Reset() {
  BaseTrap::Reset();
  if (Fire) Fire->SetEmissionRate(StartEmissionRate);
}

void FireTrap::OnElementTouched(BaseElement& element) {
  if (IsDone || element.ElementType != eElementType::WATER) return;
  StartSequence(IBurnOut());
}

bool FireTrap::HearsTrigger(const engine::Collider& other) const { return IsElementTouch(other.GetGameObject()); }

void FireTrap::OnTriggerEnter(engine::Collider& other) {
  if (BaseElement* element = TouchingElement(other.GetGameObject())) OnElementTouched(*element);
}

engine::TimedSequence FireTrap::IBurnOut() {
  // Without flames there is nothing to put out: the trap is done at once.
  while (Fire && Fire->GetEmissionRate() > 0) {
    Fire->SetEmissionRate(Fire->GetEmissionRate() - 400 * DeltaTime());
    co_await engine::NextFrame();
  }
  IsDone = true;
  co_await engine::NextFrame();
}

}  // namespace game
