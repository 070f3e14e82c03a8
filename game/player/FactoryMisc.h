// The misc factory: melt puddles and burn marks on enemies, destroyed at reset.
// Filled in with the player subsystem; the reset is already the real one.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/player/BaseFactory.h"

namespace game {

class FactoryMisc : public BaseFactory {
 public:
  static inline FactoryMisc* instance = nullptr;

  engine::Prefab prfMelted;
  engine::Prefab prfBurn;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Reset() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> Created;
};

}  // namespace game
