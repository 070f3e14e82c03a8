// FactoryThrowable: registration and the reset that clears what it spawned.
#include "game/player/FactoryThrowable.h"

#include "engine/core/Scene.h"

namespace game {

void FactoryThrowable::Fields(engine::FieldVisitor& v) {
  BaseFactory::Fields(v);
  v("PrfArrow", PrfArrow);
}

void FactoryThrowable::Awake() { instance = GetComponent<FactoryThrowable>(); }

void FactoryThrowable::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FactoryThrowable::Reset() {
  for (auto& object : Created)
    if (object) GetScene().Destroy(*object);
  Created.clear();
}

}  // namespace game
