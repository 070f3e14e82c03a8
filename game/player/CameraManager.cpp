// Camera rig: start pose kept from creation; riding is plain parenting.
#include "game/player/CameraManager.h"

namespace game {

void CameraManager::Awake() {
  mTransform = &GetTransform();
  instance = this;
  StartPosition = mTransform->GetPosition();
  StartRotation = mTransform->GetRotation();
}

void CameraManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraManager::Reset() {
  StopAllCoroutines();
  mTransform->SetPositionAndRotation(StartPosition, StartRotation);
  mTransform->SetParent(nullptr, true);
}

void CameraManager::SetTarget(engine::Transform& target) {
  Target = &target;
  mTransform->SetParent(&target, true);
}

}  // namespace game
