// The effect factory: the confetti of a won level, destroyed at the next reset.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/player/BaseFactory.h"
#include "game/shared/Manager.h"

namespace game {

class FactoryEffect : public Manager<FactoryEffect, BaseFactory> {
 public:
  engine::Prefab prfConfetti;

  void Fields(engine::FieldVisitor& v) override;
  void Reset() override;

  // One burst at `position`, shooting up.
  void Confetti(const engine::Vector3& position);

 private:
  std::vector<engine::Ref<engine::GameObject>> Created;
};

}  // namespace game
