// Camera rig: start pose kept from creation; riding is parenting; the lost-level roll is a
// timed sequence that only a reset ends.
#include "game/player/CameraManager.h"

#include "engine/core/GameObject.h"

namespace game {

void CameraManager::Awake() {
  Manager::Awake();
  mTransform = &GetTransform();
  StartPosition = mTransform->GetPosition();
  StartRotation = mTransform->GetRotation();
}

void CameraManager::Reset() {
  StopAllSequences();
  // Unparented first, so the start pose is written as it was read, without a round trip
  // through the old parent's frame.
  mTransform->SetParent(nullptr, true);
  mTransform->SetPositionAndRotation(StartPosition, StartRotation);
}

void CameraManager::SetTarget(engine::Transform& target) {
  Target = &target;
  mTransform->SetParent(&target, true);
}

void CameraManager::SetLocalDeadAngle() { StartSequence(ISetLocalAngle(engine::Math::Euler(0, 0, 30))); }

engine::TimedSequence CameraManager::ISetLocalAngle(engine::Quaternion angle) {
  while (true) {
    mTransform->SetRotation(engine::Math::Lerp(mTransform->GetRotation(), angle, DeltaTime() * 10));
    co_await engine::NextFrame();
  }
}

}  // namespace game
