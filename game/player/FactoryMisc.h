// The misc factory: melt puddles under ice enemies and burn marks riding on burnt enemies, each
// with its own random heading and size; destroyed at reset.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/player/BaseFactory.h"
#include "game/shared/Manager.h"

namespace game {

class FactoryMisc : public Manager<FactoryMisc, BaseFactory> {
 public:
  engine::Prefab prfMelted;
  engine::Prefab prfBurn;

  void Fields(engine::FieldVisitor& v) override;
  void Reset() override;

  void Melted(const engine::Vector3& position);
  // Attached to `parent` (world pose kept); a parent already gone leaves it in the world.
  void Burn(const engine::Vector3& position, engine::Transform* parent);

 private:
  // Random yaw in [-180, 180] degrees, then a uniform scale factor in [0.95, 1.05].
  void SpawnMark(const engine::Prefab& prefab, const char* field, const engine::Vector3& position,
                 engine::Transform* parent);

  std::vector<engine::Ref<engine::GameObject>> Created;
};

}  // namespace game
