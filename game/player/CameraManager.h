// The camera rig: rides on the player's camera anchor by plain parenting, rolls over when a
// level is lost, and returns to its scene pose, unparented, at every reset.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/shared/Manager.h"

namespace game {

class CameraManager : public Manager<CameraManager> {
 public:
  engine::Ref<engine::Transform> mTransform;
  engine::Ref<engine::Transform> Target;  // what the camera rides on
  engine::Vector3 StartPosition{0};       // world pose at creation
  engine::Quaternion StartRotation{1, 0, 0, 0};

  void Awake() override;
  // Runs before the player factory's start (execution order), so the first player keeps the
  // camera it takes.
  void Start() override { Reset(); }

  // Stops the roll, back at the start pose with no parent. Runs before the old player is
  // destroyed, so the camera never goes with it.
  void Reset();
  // Rides on `target` from the current world pose: the offset is whatever it is now.
  void SetTarget(engine::Transform& target);
  // Rolls toward world forward tilted 30 degrees, until the next reset.
  void SetLocalDeadAngle();

 private:
  // Each frame, a normalised blend toward `angle` (world) by 10 × frame time; never ends.
  engine::TimedSequence ISetLocalAngle(engine::Quaternion angle);
};

}  // namespace game
