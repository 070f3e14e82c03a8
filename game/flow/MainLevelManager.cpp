// The level catalogue and its progression queries; the finish waits for the player's walk to
// the level end, throws confetti and hands the result to the game state controller.
#include "game/flow/MainLevelManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/CommonSaves.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StageController.h"
#include "game/player/FactoryEffect.h"
#include "game/player/FactoryPlayer.h"
#include "game/player/PlayerController.h"
#include "game/shared/ElementRules.h"
#include "game/ui/ColorPaletteManager.h"
#include "game/ui/MenuGame.h"
#include "game/ui/Utility.h"

namespace game {

// Maps the saved level number, which keeps growing, onto a finite list of levels and carries one
// run from start to finish. Awake collects the list, and Start checks it, initialises each level
// and shows the one for the saved number. StartLevel then plays whichever level is active, and
// OnLevelFinished leads through a timed finish to the game state controller. Reset must run before
// the next start, as it alone rereads the saved number and switches the visible level.
void MainLevelManager::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("LevelsParent", LevelsParent);
}

void MainLevelManager::Awake() {
  Manager::Awake();
  // Without a parent the list stays empty, and CheckLevels then refuses the scene.
  if (!LevelsParent) return;
  for (LevelManager* level : LevelsParent->GetGameObject().GetComponentsInChildren<LevelManager>(true))
    Levels.emplace_back(level);
}

void MainLevelManager::Start() {
  mPlayable = CheckLevels();
  if (!mPlayable) return;
  Initialize();
  Reset();
}

bool MainLevelManager::CheckLevels() {
  // The loop over the last levels and every stage change index these lists without looking;
  // a scene too short for them is refused here, once, instead of misbehaving in play.
  engine::Log& log = GetRuntime().GetLog();
  const int n = static_cast<int>(Levels.size());
  if (n < kLoopLength) {
    log.Write("MainLevelManager: Levels holds " + std::to_string(n) + (n == 1 ? " level" : " levels") +
              "; the game needs at least " + std::to_string(kLoopLength));
    return false;
  }
  bool ok = true;
  // Goes on after a bad level, so each one without a stage is logged in a single start.
  for (int i = 0; i < n; ++i) {
    if (Levels[i]->GetGameObject().GetComponentsInChildren<StageController>(true).empty()) {
      log.Write("MainLevelManager: level " + std::to_string(i) + " '" + Levels[i]->GetGameObject().GetName() +
                "' has no StageController; every level needs at least one stage");
      ok = false;
    }
  }
  return ok;
}

void MainLevelManager::Initialize() {
  for (int i = 0; i < static_cast<int>(Levels.size()); ++i) {
    engine::GameObject& level = Levels[i]->GetGameObject();
    // Each level is active only while it initialises; the Reset that follows in Start shows the
    // chosen one.
    level.SetActive(true);
    Levels[i]->Initialize(i);
    level.SetActive(false);
  }
}

void MainLevelManager::Reset() {
  if (!mPlayable) return;  // refused at start; there is no level to show
  // Null on the first reset, before any level has been started.
  if (ActiveLevel) {
    ActiveLevel->Reset();
    ActiveLevel->GetGameObject().SetActive(false);
  }
  // Exactly one level may be left active, because StartLevel recognises the chosen level by its
  // active flag.
  for (auto& level : Levels) level->GetGameObject().SetActive(false);
  const int saved = CommonSaves::instance->GetCurrentLevel();
  ActiveLevelUncroppedIndex = saved;
  const int i = GetCorrectLevel2(saved);
  Levels[i]->GetGameObject().SetActive(true);
  Utility::instance->Refresh();
  ColorPaletteManager::instance->SetPalette(saved);
  GetScene().GetSystem<engine::RenderSettings>().SetFog(Levels[i]->UseGlobalFog);
}

void MainLevelManager::StartLevel() {
  // The first level is only the fallback; the loop replaces it with the active one. This has to be
  // set before the level starts, since stages report through ActiveLevel.
  ActiveLevel = Levels.front();
  for (auto& level : Levels)
    if (level->GetGameObject().IsActiveSelf()) ActiveLevel = level;
  FactoryPlayer::instance->ActivePlayer->StartPlayer();
  MenuGame::instance->Activate();
  ActiveTutorial = GetTutorial(ActiveLevelUncroppedIndex);
  MenuGame::instance->SetTutorial(ActiveTutorial);
  Utility::instance->Refresh();
  ActiveLevel->StartLevel();
}

eElementType MainLevelManager::GetTutorial(int uncroppedLevel) { return TutorialAt(uncroppedLevel); }

int MainLevelManager::GetCorrectLevel2(int level) const {
  const int n = static_cast<int>(Levels.size());
  if (level < n) return level;
  // Folds a number past the end into the last kLoopLength entries. With 50 levels, 50 gives 30, 69
  // gives 49 and 70 gives 30 again. The result is never negative because CheckLevels demands at
  // least kLoopLength levels.
  return level - kLoopLength * ((level - n) / kLoopLength) - kLoopLength;
}

int MainLevelManager::GetCorrectLevel(int level) const {
  const int n = static_cast<int>(Levels.size());
  // Wraps over the whole list instead of its tail: with 50 levels, 70 gives 20.
  return level < n ? level : level % n;
}

int MainLevelManager::GetStartOfSet() {
  const int saved = CommonSaves::instance->GetCurrentLevel();
  // The cast drops the fraction: saved level 7 gives 1, then 5, then 6, the shown number of the
  // set's first level.
  return static_cast<int>(static_cast<float>(saved) / 5.0f) * 5 + 1;
}

eLevelType MainLevelManager::LevelTypeOf(int uncroppedLevel) const {
  if (Levels.empty() || uncroppedLevel < 0) return eLevelType::NORMAL;
  const int i = GetCorrectLevel2(uncroppedLevel);
  return Levels[i] ? Levels[i]->LevelType : eLevelType::NORMAL;
}

bool MainLevelManager::IsBossLevel(int index) const {
  const eLevelType type = Levels[index]->LevelType;
  return type == eLevelType::BOSS || type == eLevelType::BIG_BOSS;
}

int MainLevelManager::GetNextBossLevel() {
  const int n = static_cast<int>(Levels.size());
  // The saved number is used unmapped, so past the end of the catalogue the answer is -1. The
  // current level itself counts as next if it is a boss.
  for (int j = CommonSaves::instance->GetCurrentLevel(); j < n; ++j)
    if (IsBossLevel(j)) return j;
  return -1;
}

bool MainLevelManager::HasBossLevel() { return GetNextBossLevel() != -1; }

int MainLevelManager::GetOldBossLevel() {
  const int saved = CommonSaves::instance->GetCurrentLevel();
  if (saved < 5) return 0;
  // Entry 0 is never looked at; past the catalogue only the entries that exist are.
  for (int b = std::min(saved, static_cast<int>(Levels.size())) - 1; b >= 1; --b)
    if (IsBossLevel(b)) return b + 1;
  return 0;
}

float MainLevelManager::GetProgress() {
  const int next = GetNextBossLevel();
  if (next == -1) return 0;
  const int old = GetOldBossLevel();
  const int saved = CommonSaves::instance->GetCurrentLevel();
  // With the last boss at 4, the next at 9 and level 7 saved, this is (7 - 5) / (9 - 5 + 1) = 0.4.
  // On the boss level it is 0.8, so the bar never reaches 1. The divisor is at least 1, as old
  // never exceeds next.
  return static_cast<float>(saved - old) / static_cast<float>(next - old + 1);
}

void MainLevelManager::OnLevelFinished(bool isWin) {
  if (GameStateManager::GAME_STATE != GameState::GAME) return;
  MenuGame::instance->SetDrawArea(false);
  // Set before the sequence starts, so a second report during the finish is turned away by the
  // check above.
  GameStateManager::GAME_STATE = GameState::FINISHING;
  StartSequence(IFinish(isWin));
}

engine::TimedSequence MainLevelManager::IFinish(bool isWin) {
  if (!isWin) {
    // A loss ends at once, without the waits and confetti of a win.
    GameStateManager::instance->GameOver(false, true);
    co_await engine::NextFrame();
    co_return;
  }
  co_await engine::WaitForSeconds(1.0f);
  // The last stage sent the player on to the level end marker.
  while (FactoryPlayer::instance->ActivePlayer->IsSetPosition) co_await engine::NextFrame();

  const engine::Transform& player = FactoryPlayer::instance->ActivePlayer->GetTransform();
  const engine::Vector3 p = player.GetPosition();
  const engine::Vector3 f = player.Forward();
  // Both bursts start 2.5 ahead of the player and 0.1 up; the turned forward vectors move them
  // 0.35 to either side.
  const engine::Vector3 ahead = engine::Math::Up * 0.1f + f * 2.5f;
  FactoryEffect::instance->Confetti(p + (engine::Math::Euler(0, 90, 0) * f) * 0.35f + ahead);
  FactoryEffect::instance->Confetti(p + (engine::Math::Euler(0, -90, 0) * f) * 0.35f + ahead);
  Utility::instance->Haptic(3, true);
  co_await engine::WaitForSeconds(0.75f);

  // Raises the saved level, while ActiveLevelUncroppedIndex keeps the level just played until the
  // next Reset.
  GameStateManager::instance->GameOver(true, true);
  co_await engine::NextFrame();
}

}  // namespace game
