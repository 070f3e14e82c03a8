// Element base: the fields every element template carries.
#include "game/player/BaseElement.h"

#include "engine/core/GameObject.h"

namespace game {

void BaseElement::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("mRigidbody", mRigidbody);
  v("Owner", Owner);
  v("ElementType", ElementType);
}

void BaseElement::Initialize(eOwner owner) {
  mTransform = &GetTransform();
  Owner = owner;
}

}  // namespace game
