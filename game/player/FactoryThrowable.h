// The throwable factory: spawns arrows and destroys them at reset.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/player/Arrow.h"
#include "game/player/BaseFactory.h"
#include "game/shared/Manager.h"

namespace game {

class FactoryThrowable : public Manager<FactoryThrowable, BaseFactory> {
 public:
  engine::Prefab PrfArrow;

  void Fields(engine::FieldVisitor& v) override;
  void Reset() override;

  // At a world pose under `parent`; the caller sets it up. Empty when the template is unset.
  engine::Ref<game::Arrow> Arrow(const engine::Vector3& pos, const engine::Quaternion& rot, engine::Transform* parent);

 private:
  std::vector<engine::Ref<engine::GameObject>> Created;
};

}  // namespace game
