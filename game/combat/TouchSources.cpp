// Tag, name and root checks for contacts, in the spellings every subsystem shares.
#include "game/combat/TouchSources.h"

#include "game/shared/Tags.h"

namespace game {

BaseElement* TouchingElement(engine::GameObject& other) {
  if (!IsElementTouch(other)) return nullptr;
  return other.GetComponentInParent<BaseElement>();
}

bool IsElementTouch(const engine::GameObject& other) { return other.CompareTag(Tags::Element); }

bool IsPlayerBody(engine::GameObject& other) {
  return other.GetName() == Names::PlayerCollider &&
         other.GetTransform().GetRoot().GetGameObject().CompareTag(Tags::Player);
}

}  // namespace game
