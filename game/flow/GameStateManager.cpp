// The game state controller; it leans on the catalogue, the end screen, the saved preferences,
// the publisher hook and every manager the reset cascade visits.
#include "game/flow/GameStateManager.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/flow/CommonSaves.h"
#include "game/flow/MainLevelManager.h"
#include "game/platform_hooks/TamberSdkIntegration.h"
#include "game/player/CameraManager.h"
#include "game/player/FactoryEffect.h"
#include "game/player/FactoryElement.h"
#include "game/player/FactoryMisc.h"
#include "game/player/FactoryPlayer.h"
#include "game/player/FactoryThrowable.h"
#include "game/ui/InGameAudioControl.h"
#include "game/ui/MainSceneMenuTransition.h"
#include "game/ui/MenuEnd.h"
#include "game/ui/MenuGame.h"
#include "game/ui/MenuGlobals.h"
#include "game/ui/RewardManager.h"

namespace game {

void GameStateManager::Awake() {
  Manager::Awake();
  GAME_STATE = GameState::MENU;
}

void GameStateManager::StartGame(int index) {
  if (!MainLevelManager::instance->IsPlayable()) {
    GetRuntime().GetLog().Write("GameStateManager: the level catalogue refused this scene; no run starts");
    return;
  }
  GAME_STATE = GameState::GAME;
  MainLevelManager::instance->StartLevel();
  TamberSdkIntegration::instance->OnLevelStarted(index);
}

void GameStateManager::GameOver(bool isWin, bool vibrationEnabled) {
  GAME_STATE = GameState::MENU;
  // The end screen reads the saved level before a win raises it: it speaks of the level just played.
  MenuEnd::instance->Activate(isWin);
  const int played = MainLevelManager::instance->ActiveLevelUncroppedIndex;
  InGameAudioControl::Cue(isWin ? "win" : "lose");
  if (isWin) {
    CommonSaves::instance->SetCurrentLevel(CommonSaves::instance->GetCurrentLevel() + 1);
    TamberSdkIntegration::instance->OnLevelCompleted(played);
  } else {
    if (CommonSaves::instance->GetVibrationState() && vibrationEnabled) GetRuntime().GetServices().device->Vibrate();
    TamberSdkIntegration::instance->OnLevelFailed(played);
  }
  GetRuntime().GetLog().Write("run: level " + std::to_string(played + 1) + (isWin ? " won" : " lost") +
                              ", saved level " + std::to_string(CommonSaves::instance->GetCurrentLevel()));
}

void GameStateManager::Restart() {
  if (GAME_STATE != GameState::GAME) return;
  GameOver(false, false);
  Reset();
}

void GameStateManager::ReloadScene() {
  GAME_STATE = GameState::MENU;
  GetRuntime().RequestSceneLoad(GetScene().GetName());
}

void GameStateManager::Reset() {
  // The order matters: rewards are chosen again before the in-game screen reads them, and the
  // catalogue sets the level number the in-game screen shows; the camera leaves the old player
  // before the player factory destroys it.
  GAME_STATE = GameState::MENU;
  MainSceneMenuTransition::instance->Activate(0);
  RewardManager::instance->Reset();
  CameraManager::instance->Reset();
  FactoryEffect::instance->Reset();
  FactoryElement::instance->Reset();
  FactoryPlayer::instance->Reset();
  FactoryThrowable::instance->Reset();
  FactoryMisc::instance->Reset();
  MainLevelManager::instance->Reset();
  MenuGame::instance->Reset();
  MenuEnd::instance->Reset();
  MenuGlobals::instance->Reset();
}

}  // namespace game
