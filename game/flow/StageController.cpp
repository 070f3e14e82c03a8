// Stage runtime: collects its enemies and traps once, wakes them, and reports to the active
// level when every enemy is dead and every trap done.
#include "game/flow/StageController.h"

#include "game/combat/BaseAi.h"
#include "game/combat/BaseTrap.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MainLevelManager.h"

namespace game {

void StageController::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("StandSign", StandSign);
  v("OutSign", OutSign);
  v("JumpAtEnd", JumpAtEnd);
}

void StageController::Initialize(int index) {
  Index = index;
  mTransform = &GetTransform();
  StandSign->SetActive(false);
  OutSign->SetActive(false);
  for (BaseAi* ai : GetGameObject().GetComponentsInChildren<BaseAi>(true)) {
    mAi.emplace_back(ai);
    ai->Initialize();
  }
  for (BaseTrap* trap : GetGameObject().GetComponentsInChildren<BaseTrap>(true)) {
    mTraps.emplace_back(trap);
    trap->Initialize();
  }
}

void StageController::Activate() {
  for (auto& ai : mAi) ai->ActivateAi();
  StartSequence(ICheckEnd());
}

void StageController::Deactivate() { StopAllSequences(); }

void StageController::Reset() {
  StopAllSequences();
  for (auto& ai : mAi) ai->Reset();
  for (auto& trap : mTraps) trap->Reset();
}

engine::TimedSequence StageController::ICheckEnd() {
  // Enemies on one frame, traps on the next: one look per frame, one report per activation.
  for (;;) {
    bool allDead = true;
    for (auto& ai : mAi)
      if (!ai->IsDead) allDead = false;
    bool allDone = true;
    co_await engine::NextFrame();
    for (auto& trap : mTraps)
      if (!trap->IsDone) allDone = false;
    if (allDead && allDone) {
      MainLevelManager::instance->ActiveLevel->OnStageFinished(this);
      co_await engine::NextFrame();
      co_return;
    }
    co_await engine::NextFrame();
  }
}

}  // namespace game
