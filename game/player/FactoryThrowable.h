// The throwable factory: spawns arrows and destroys them at reset.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/player/Arrow.h"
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

  // At a world pose under `parent`; the caller sets it up. Empty when the template is unset.
  engine::Ref<game::Arrow> Arrow(const engine::Vector3& pos, const engine::Quaternion& rot, engine::Transform* parent);

 private:
  std::vector<engine::Ref<engine::GameObject>> Created;
};

}  // namespace game
