// The element factory: spawns the cast elements and destroys them at reset.
// Filled in with the player subsystem; the reset is already the real one.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/player/BaseFactory.h"

namespace game {

class FactoryElement : public BaseFactory {
 public:
  static inline FactoryElement* instance = nullptr;

  engine::Prefab PrfEarth;
  engine::Prefab PrfFire;
  engine::Prefab PrfWater;
  engine::Prefab PrfAir;
  engine::Prefab PrfElectiric;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Reset() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> Created;
};

}  // namespace game
