// An enemy's striking reach: a trigger ahead of its body, on a body of its own so that elements
// touching it are not a second hit. It tells its enemy when the player's body comes within it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class AiAttackReach : public engine::Component {
 public:
  // Passes on the player's body only; every other entry belongs to the enemy's own colliders.
  void OnTriggerEnter(engine::Collider& other) override;
  bool HearsTrigger(const engine::Collider& other) const override;
};

}  // namespace game
