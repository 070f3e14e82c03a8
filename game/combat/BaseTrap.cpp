// Trap base: the flattening step the door and ice traps share.
#include "game/combat/BaseTrap.h"

#include "engine/core/Transform.h"

namespace game {

bool BaseTrap::ShrinkStep(float floor) {
  engine::Transform& t = GetTransform();
  engine::Vector3 scale = t.GetLocalScale();
  if (!(scale.y > floor)) return false;
  scale.y -= 0.5f * DeltaTime();
  t.SetLocalScale(scale);
  return true;
}

}  // namespace game
