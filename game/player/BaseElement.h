// The base of every cast element: its type, who cast it and its body. Targets find it as the
// nearest BaseElement above an "Element"-tagged collider and react by type and owner.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/shared/eElementType.h"
#include "game/shared/eOwner.h"

namespace game {

class BaseElement : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> mRigidbody;  // set in the template; the earth throws it
  eOwner Owner = eOwner::PLAYER;
  eElementType ElementType = eElementType::NONE;  // fixed per template

  void Fields(engine::FieldVisitor& v) override;

  // Once, by the element factory right after spawning. Elements start their life here.
  virtual void Initialize(eOwner owner);

 protected:
  engine::Ref<engine::Transform> mTransform;
};

}  // namespace game
