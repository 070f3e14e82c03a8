// Player hit volume: who may lose the level, and the call that does.
#include "game/combat/FailCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/combat/BaseAi.h"
#include "game/combat/TouchSources.h"
#include "game/flow/GameStateManager.h"
#include "game/player/PlayerController.h"
#include "game/shared/Tags.h"

namespace game {

// Decides which contacts lose the level and hands the loss to the player controller above.
// HearsTrigger admits objects by tag alone; OnTriggerEnter then checks that the enemy is alive or
// that the element belongs to an enemy, and goes through FailBy to Fail.
bool FailCollider::HearsTrigger(const engine::Collider& other) const {
  const engine::GameObject& o = other.GetGameObject();
  return o.CompareTag(Tags::Enemy) || IsElementTouch(o);
}

void FailCollider::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& o = other.GetGameObject();
  if (o.CompareTag(Tags::Enemy)) {
    BaseAi* ai = o.GetComponentInParent<BaseAi>();
    if (ai && !ai->IsDead) FailBy("enemy reached");
    // An enemy-tagged object stops here even when dead or without a BaseAi, so it is not examined
    // as an element too.
    return;
  }
  BaseElement* element = TouchingElement(o);
  if (element && element->Owner == eOwner::ENEMY) FailBy("bender hit");
}

void FailCollider::FailBy(const char* cause) {
  // The state is read before Fail, which may end play and so lose the line. Only the log depends
  // on it; Fail is called in any state.
  if (GameStateManager::GAME_STATE == GameState::GAME) GetRuntime().GetLog().Write(std::string("fail: ") + cause);
  Fail();
}

void FailCollider::Fail() {
  if (PlayerController* player = GetComponentInParent<PlayerController>())
    player->OnFail();
  else
    GetRuntime().GetLog().Write(GetGameObject().GetName() + ": FailCollider has no PlayerController above it");
}

}  // namespace game
