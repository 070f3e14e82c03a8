// FactoryElement: registration and the reset that clears what it spawned.
#include "game/player/FactoryElement.h"

#include "engine/core/Scene.h"

namespace game {

void FactoryElement::Fields(engine::FieldVisitor& v) {
  BaseFactory::Fields(v);
  v("PrfEarth", PrfEarth);
  v("PrfFire", PrfFire);
  v("PrfWater", PrfWater);
  v("PrfAir", PrfAir);
  v("PrfElectiric", PrfElectiric);
}

void FactoryElement::Awake() { instance = GetComponent<FactoryElement>(); }

void FactoryElement::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FactoryElement::Reset() {
  for (auto& object : Created)
    if (object) GetScene().Destroy(*object);
  Created.clear();
}

}  // namespace game
