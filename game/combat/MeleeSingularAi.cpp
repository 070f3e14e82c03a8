// Single-element enemy: its sign and its one weakness.
#include "game/combat/MeleeSingularAi.h"

#include "engine/core/GameObject.h"
#include "game/ui/Globals.h"

namespace game {

// Adds a shape sign and a single weakness to the melee enemy. Initialize chooses the sprite and
// hides the sign, ActivateAi shows it, and OnDie hides it again, each after the base has done its
// part.
void MeleeSingularAi::Fields(engine::FieldVisitor& v) {
  MeleeAi::Fields(v);
  v("mTarget", mTarget);
  v("ElementType", ElementType);
}

void MeleeSingularAi::Initialize() {
  MeleeAi::Initialize();
  if (!mTarget) return ReportMissing("mTarget to show its shape on");
  if (Globals::instance) {
    // The sprite is picked once, here; changing ElementType later would change the weakness but
    // not the sign.
    const engine::Sprite* shape = Globals::instance->GetBendShape(ElementType);
    // An element without a shape gets an empty sprite instead of keeping the template's picture.
    mTarget->SetSprite(shape ? *shape : engine::Sprite{});
  } else {
    ReportMissing("Globals in the scene for its shape sprites; the sign stays as the template drew it");
  }
  ShowSign(false);
}

void MeleeSingularAi::ActivateAi() {
  MeleeAi::ActivateAi();
  ShowSign(true);
}

void MeleeSingularAi::TakeHit(float damage, eElementType type, const engine::Vector3& direction) {
  MeleeAi::TakeHit(type == ElementType ? damage * 10 : 0, type, direction);
}

void MeleeSingularAi::OnDie(eElementType lastHitElementType) {
  MeleeAi::OnDie(lastHitElementType);
  ShowSign(false);
}

void MeleeSingularAi::ShowSign(bool shown) {
  if (mTarget) mTarget->GetGameObject().SetActive(shown);
}

}  // namespace game
