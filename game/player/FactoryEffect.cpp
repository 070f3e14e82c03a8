// Effect factory: one confetti burst per request, pointing up.
#include "game/player/FactoryEffect.h"

#include "engine/core/Scene.h"

namespace game {

void FactoryEffect::Fields(engine::FieldVisitor& v) {
  BaseFactory::Fields(v);
  v("prfConfetti", prfConfetti);
}

void FactoryEffect::Reset() { DestroyCreated(Created); }

void FactoryEffect::Confetti(const engine::Vector3& position) {
  if (!prfConfetti) return ReportMissingTemplate("FactoryEffect", "prfConfetti");
  Created.emplace_back(&GetScene().Instantiate(prfConfetti, position, engine::Math::Euler(-90, 0, 0)));
}

}  // namespace game
