// FactoryMisc: registration and the reset that clears what it spawned.
#include "game/player/FactoryMisc.h"

#include "engine/core/Scene.h"

namespace game {

void FactoryMisc::Fields(engine::FieldVisitor& v) {
  BaseFactory::Fields(v);
  v("prfMelted", prfMelted);
  v("prfBurn", prfBurn);
}

void FactoryMisc::Awake() { instance = GetComponent<FactoryMisc>(); }

void FactoryMisc::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FactoryMisc::Reset() {
  for (auto& object : Created)
    if (object) GetScene().Destroy(*object);
  Created.clear();
}

}  // namespace game
