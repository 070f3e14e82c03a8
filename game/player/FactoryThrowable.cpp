// Throwable factory: arrows on request, gone at reset.
#include "game/player/FactoryThrowable.h"

#include "engine/core/Scene.h"

namespace game {

// Makes arrows from PrfArrow and records each in Created, the list Reset hands to DestroyCreated.
// The caller gets only a reference to the arrow component and does its setup.
void FactoryThrowable::Fields(engine::FieldVisitor& v) {
  BaseFactory::Fields(v);
  v("PrfArrow", PrfArrow);
}

void FactoryThrowable::Reset() { DestroyCreated(Created); }

engine::Ref<game::Arrow> FactoryThrowable::Arrow(const engine::Vector3& pos, const engine::Quaternion& rot,
                                                 engine::Transform* parent) {
  if (!PrfArrow) {
    ReportMissingTemplate("FactoryThrowable", "PrfArrow");
    return {};
  }
  engine::GameObject& copy = GetScene().Instantiate(PrfArrow, pos, rot, parent);
  Created.emplace_back(&copy);
  // The object stays in Created whatever the component lookup finds.
  return engine::Ref<game::Arrow>(copy.GetComponent<game::Arrow>());
}

}  // namespace game
