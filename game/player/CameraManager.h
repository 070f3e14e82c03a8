// The camera rig: rides on the player's camera anchor, rolls over when a level is lost, and
// returns to its scene pose, unparented, at every reset. Filled in with the player subsystem.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

class CameraManager : public engine::Component {
 public:
  static inline CameraManager* instance = nullptr;

  engine::Ref<engine::Transform> mTransform;
  engine::Ref<engine::Transform> Target;
  engine::Vector3 StartPosition{0};
  engine::Quaternion StartRotation{1, 0, 0, 0};

  void Awake() override;
  // Runs before the player factory's start, so the first player keeps the camera it takes.
  void Start() override { Reset(); }
  void OnDestroy() override;

  void Reset();
  void SetTarget(engine::Transform& target);
  void SetLocalDeadAngle() {}
};

}  // namespace game
