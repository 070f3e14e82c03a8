// The player's set-up, moves and fail path; it leans on the in-game screen, the camera rig and
// the catalogue's active level.
#include "game/player/PlayerController.h"

#include "engine/core/GameObject.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/player/CameraManager.h"
#include "game/ui/MenuGame.h"

namespace game {

void PlayerController::Fields(engine::FieldVisitor& v) {
  IMenuGameObserver::Fields(v);
  v("CameraPos", CameraPos);
  v("ElementsCreatePos", ElementsCreatePos);
  v("IsRotating", IsRotating);
}

void PlayerController::Initialize() {
  mTransform = &GetTransform();
  MenuGame::instance->mObserver = this;  // the newest player always takes the strokes
  CameraManager::instance->SetTarget(CameraPos ? *CameraPos : GetTransform());
  BendEnabled = true;
}

void PlayerController::SetPosition(engine::Transform& target, bool jump) {
  if (engine::Math::Distance(GetTransform().GetPosition(), target.GetPosition()) > 0.1f)
    StartCoroutine(ISetPositionNew(target.GetPosition(), target.GetRotation(), jump));
}

engine::Routine PlayerController::ISetPositionNew(engine::Vector3 pos, engine::Quaternion, bool) {
  while (IsSetPosition) co_await engine::NextFrame();
  IsSetPosition = true;
  co_await engine::NextFrame();
  GetTransform().SetPosition(pos);
  IsSetPosition = false;
  co_await engine::NextFrame();
}

void PlayerController::OnFail() {
  CameraManager::instance->SetLocalDeadAngle();
  MainLevelManager::instance->ActiveLevel->OnLevelFinished(false);
}

}  // namespace game
