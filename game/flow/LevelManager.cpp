// Level runtime: stage changes with their two moves (out of the stage, on to the next stand)
// and the hand-over of a won level; leans on the player's moves and the catalogue.
#include "game/flow/LevelManager.h"

#include "engine/core/GameObject.h"
#include "game/combat/BaseAi.h"
#include "game/combat/BaseEnv.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelEnd.h"
#include "game/flow/MainLevelManager.h"
#include "game/flow/StageController.h"
#include "game/player/FactoryPlayer.h"
#include "game/player/PlayerController.h"

namespace game {

// Runs one level as a chain of stages. Initialize gathers stages and environment objects,
// StartLevel puts the player on the first stand and wakes that stage, and each stage's report then
// starts a timed change to the next one or, after the last, hands a win to the catalogue.
// IsFinishingStage lets one change run at a time, and mActiveStage decides whose enemies can be
// aimed at.
void LevelManager::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("mLevelEnd", mLevelEnd);
  v("UseGlobalFog", UseGlobalFog);
  v("StartWithJump", StartWithJump);
  v("LevelType", LevelType);
}

void LevelManager::Initialize(int index) {
  Index = index;
  mLevelEnd->Initialize();
  for (StageController* stage : GetGameObject().GetComponentsInChildren<StageController>(true)) {
    // The index equals the stage's place in mStages, because the list starts empty and is only
    // appended to; the stage change relies on this to find the next stage by Index + 1.
    const int i = static_cast<int>(mStages.size());
    mStages.emplace_back(stage);
    stage->Initialize(i);
  }
  for (BaseEnv* env : GetGameObject().GetComponentsInChildren<BaseEnv>(true)) {
    mEnv.emplace_back(env);
    env->Initialize();
  }
}

void LevelManager::StartLevel() {
  mActiveStage = mStages.front();
  FactoryPlayer::instance->ActivePlayer->SetPosition(mActiveStage->StandSign->GetTransform(), StartWithJump);
  mActiveStage->Activate();
}

void LevelManager::Reset() {
  // Stops a stage change caught halfway, which could otherwise wake the next stage after the
  // reset. The stopped sequence can no longer lower IsFinishingStage itself, so it is cleared
  // below; left raised, it would drop every later stage report.
  StopAllSequences();
  for (auto& stage : mStages) stage->Reset();
  for (auto& env : mEnv) env->Reset();
  IsFinishingStage = false;
  PlayerPosICurrentLevel = 0;
}

engine::Vector3 LevelManager::GetLastStagePosition() const {
  return mLevelEnd->StandSign->GetTransform().GetPosition();
}

engine::Vector3 LevelManager::GetClosestActiveEnemy(const engine::Vector3& pos) const {
  if (!mActiveStage || mActiveStage->mAi.empty()) return engine::Vector3(0);
  const auto& ai = mActiveStage->mAi;
  // Only a distance strictly below the best so far wins: living enemies at 30 and 12 give the
  // second, and on a tie the earlier one stays.
  float best = 100;
  std::size_t chosen = 0;
  for (std::size_t i = 0; i < ai.size(); ++i) {
    if (ai[i]->IsDead) continue;
    const float d = engine::Math::Distance(pos, ai[i]->GetTransform().GetPosition());
    if (d < best) {
      best = d;
      chosen = i;
    }
  }
  // Nothing within 100: the first enemy still answers if it lives, wherever it stands.
  if (ai[chosen]->IsDead) return engine::Vector3(0);
  return ai[chosen]->GetTransform().GetPosition();
}

void LevelManager::OnStageFinished(engine::Ref<StageController> finishedStage) {
  if (GameStateManager::GAME_STATE != GameState::GAME || IsFinishingStage) return;
  IsFinishingStage = true;
  StartSequence(IStageFinished(std::move(finishedStage)));
}

void LevelManager::OnLevelFinished(bool isWin) { MainLevelManager::instance->OnLevelFinished(isWin); }

engine::TimedSequence LevelManager::IStageFinished(engine::Ref<StageController> finishedStage) {
  const bool isLast = finishedStage == mStages.back();
  if (isLast) FactoryPlayer::instance->ActivePlayer->BendEnabled = false;
  co_await engine::WaitForSeconds(0.5f);

  PlayerController& player = *FactoryPlayer::instance->ActivePlayer;
  engine::Transform& out = finishedStage->OutSign->GetTransform();
  if (isLast) {
    // The catalogue's finish waits for this walk before it celebrates.
    player.SetPosition(out, false);
    player.SetPosition(mLevelEnd->StandSign->GetTransform(), finishedStage->JumpAtEnd);
    // This moves the state from GAME to FINISHING, so stage reports stay dropped even after the
    // flag is lowered on the next line.
    OnLevelFinished(true);
    IsFinishingStage = false;
    co_await engine::NextFrame();
    co_return;
  }

  // Index + 1 exists here, since the last stage has returned above.
  engine::Ref<StageController> next = mStages[finishedStage->Index + 1];
  // Switched before the walk, so aiming already looks at the next stage's enemies while the player
  // is on the way.
  mActiveStage = next;
  finishedStage->Deactivate();
  player.SetPosition(out, false);
  player.SetPosition(next->StandSign->GetTransform(), finishedStage->JumpAtEnd);
  co_await engine::WaitForSeconds(1.0f);
  while (FactoryPlayer::instance->ActivePlayer->IsSetPosition) co_await engine::NextFrame();
  // Enemies wake only once the player has arrived. The stage's end check waits a frame before it
  // can report, so the flag is down by then even for a stage with nothing to beat.
  next->Activate();
  IsFinishingStage = false;
  co_await engine::NextFrame();
}

}  // namespace game
