// The base of every enemy: start pose kept for resets, health and shield, and the life-cycle
// hooks the stage drives. Filled in with the combat subsystem.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

class BaseAi : public engine::Component {
 public:
  engine::Ref<engine::Transform> mTransform;
  bool IsDead = false;
  bool HasShield = false;
  bool _HasShield = false;
  float Health = 10;
  float _Health = 10;
  bool IsMoveEnabled = false;
  engine::Vector3 StartPosition{0};
  engine::Quaternion StartRotation{1, 0, 0, 0};

  void Fields(engine::FieldVisitor& v) override;

  // Once per enemy at scene start, from its stage.
  virtual void Initialize();
  // When its stage becomes the one being fought.
  virtual void ActivateAi() {}
  // Back to the start of a life on a game reset.
  virtual void Reset();
};

}  // namespace game
