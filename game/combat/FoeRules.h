// The rules table as it reads for a live enemy or trap of the scene: its class's row, found by
// the name the class is registered under, and the element a singular enemy shows.
#pragma once

#include "engine/core/Component.h"
#include "game/shared/ElementRules.h"

namespace game {

// The row of `foe`'s class; an enemy class without one takes the ordinary damage model, any
// other component yields to nothing.
const FoeRules& RulesOf(const engine::Component& foe);
// The element a singular enemy shows (the only one that hurts it); NONE for every other kind.
eElementType OwnElementOf(const engine::Component& foe);
// The elements that defeat `foe` where it stands.
inline ElementSet DefeatingFoe(const engine::Component& foe) { return Defeating(RulesOf(foe), OwnElementOf(foe)); }

}  // namespace game
