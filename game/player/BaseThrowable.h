// The base of thrown objects: the body and collider of its own object, taken when the thrower
// sets it up.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class BaseThrowable : public engine::Component {
 public:
  virtual void Initialize();

 private:
  engine::Ref<engine::Rigidbody> mRigidbody;
  engine::Ref<engine::Collider> mCollider;
};

}  // namespace game
