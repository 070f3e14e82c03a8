// Attack reach: the player's body to the nearest enemy above.
#include "game/combat/AiAttackReach.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/BaseAi.h"
#include "game/combat/TouchSources.h"

namespace game {

bool AiAttackReach::HearsTrigger(const engine::Collider& other) const { return IsPlayerBody(other.GetGameObject()); }

void AiAttackReach::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayerBody(other.GetGameObject())) return;
  if (BaseAi* ai = GetComponentInParent<BaseAi>()) ai->OnTriggerEnter(other);
}

}  // namespace game
