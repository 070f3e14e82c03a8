// Melee enemy: the shield object it shows and hides, and the approach it starts.
#include "game/combat/MeleeAi.h"

#include "engine/core/Runtime.h"

namespace game {

void MeleeAi::Fields(engine::FieldVisitor& v) {
  BaseAi::Fields(v);
  v("MovementSpeed", MovementSpeed);
}

void MeleeAi::Initialize() {
  BaseAi::Initialize();
  if (!HasShield) return;
  if (mCustimizer)
    Shield = mCustimizer->GetActiveShield();
  else
    ReportMissing("mCustimizer to hand it its shield; the shield is not shown");
}

void MeleeAi::ActivateAi() {
  BaseAi::ActivateAi();
  StartSequence(ILogic());
}

void MeleeAi::Reset() {
  BaseAi::Reset();
  if (Shield) Shield->SetActive(true);
}

void MeleeAi::OnElementTouched(BaseElement& element) {
  if (Shield) Shield->SetActive(false);
  BaseAi::OnElementTouched(element);
}

}  // namespace game
