// Throwable base: caches its own body and collider.
#include "game/player/BaseThrowable.h"

#include "engine/core/GameObject.h"

namespace game {

void BaseThrowable::Initialize() {
  mRigidbody = GetComponent<engine::Rigidbody>();
  mCollider = GetComponent<engine::Collider>();
}

}  // namespace game
