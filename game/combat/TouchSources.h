// Who touched an enemy, a trap or a prop: the element behind an "Element"-tagged collider, or
// the player's body. Shared by every contact handler of the combat objects.
#pragma once

#include "engine/core/GameObject.h"
#include "game/player/BaseElement.h"

namespace game {

// The nearest element at or above an "Element"-tagged object; null for any other object, and
// for a tagged object that carries no element (a template set up wrong).
BaseElement* TouchingElement(engine::GameObject& other);
// The tag alone: what a trigger declares it hears before the element is looked up.
bool IsElementTouch(const engine::GameObject& other);

// The player's body collider: an object named "PlayerCollider" whose root is tagged "Player".
bool IsPlayerBody(engine::GameObject& other);

}  // namespace game
