// Enemy base: the start pose and a fresh life at every reset.
#include "game/combat/BaseAi.h"

namespace game {

void BaseAi::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("HasShield", HasShield);
  v("Health", Health);
}

void BaseAi::Initialize() {
  mTransform = &GetTransform();
  StartPosition = mTransform->GetPosition();
  StartRotation = mTransform->GetRotation();
  _Health = Health;
  _HasShield = HasShield;
}

void BaseAi::Reset() {
  StopAllCoroutines();
  mTransform->SetPositionAndRotation(StartPosition, StartRotation);
  IsDead = false;
  _Health = Health;
  _HasShield = HasShield;
  IsMoveEnabled = false;
}

}  // namespace game
