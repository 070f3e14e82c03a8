// Boss base: the bar's life cycle around the enemy's.
#include "game/combat/BaseBoss.h"

#include "engine/core/GameObject.h"

namespace game {

// Adds a health bar to the enemy life cycle: each override runs the BaseAi step first, then shows,
// hides or refills the bar, or frees the body.
void BaseBoss::Fields(engine::FieldVisitor& v) {
  BaseAi::Fields(v);
  v("mCanvas", mCanvas);
  v("MovementSpeed", MovementSpeed);
}

void BaseBoss::Initialize() {
  BaseAi::Initialize();
  if (mCanvas)
    mCanvas->Initialize();
  else
    ReportMissing("mCanvas for its health bar");
  ShowBar(false);
}

void BaseBoss::ActivateAi() { ShowBar(true); }

void BaseBoss::Reset() {
  BaseAi::Reset();
  if (mCanvas) mCanvas->Reset();
  ShowBar(false);
}

void BaseBoss::OnDie(eElementType lastHitElementType) {
  BaseAi::OnDie(lastHitElementType);
  // Has to follow the base call, which sets FreezeRotationX and would otherwise win.
  if (mRigidbody) mRigidbody->SetConstraints(engine::RigidbodyConstraints::None);
}

void BaseBoss::ShowBar(bool shown) {
  if (mCanvas) mCanvas->GetGameObject().SetActive(shown);
}

void BaseBoss::FillBar() {
  // 10 left of 40 fills 0.25; a starting health of 0 shows empty instead of dividing by zero.
  if (mCanvas) mCanvas->SetFill(Health > 0 ? _Health / Health : 0.0f);
}

}  // namespace game
