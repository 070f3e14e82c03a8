// The throwable factory: spawns arrows and destroys them at reset.
// Filled in with the player subsystem; the reset is already the real one.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/player/BaseFactory.h"

namespace game {

class FactoryThrowable : public BaseFactory {
 public:
  static inline FactoryThrowable* instance = nullptr;

  engine::Prefab PrfArrow;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Reset() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> Created;
};

}  // namespace game
