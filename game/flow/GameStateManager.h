// The game state controller: owns GAME_STATE, starts and ends a play run, restarts it, reloads
// the scene and runs the reset cascade that returns every manager to its start state.
#pragma once

#include "engine/core/Component.h"
#include "game/shared/GameState.h"
#include "game/shared/Manager.h"

namespace game {

class GameStateManager : public Manager<GameStateManager> {
 public:
  using GameState = game::GameState;

  // The one game state every subsystem reads; MENU again whenever the scene is created.
  static inline GameState GAME_STATE = GameState::MENU;

  void Awake() override;

  // From the start button with the saved (uncropped, 0-based) level.
  void StartGame(int index);
  // Ends a run: end screen, saved level + 1 on a win, events for the publisher. Runs once per
  // run; the catalogue's finish drops a second report.
  void GameOver(bool isWin, bool vibrationEnabled);
  // The in-game restart button: a loss without vibration, then the reset cascade. Only in GAME.
  void Restart();
  // Level select: the whole scene is built again at the end of this frame.
  void ReloadScene();
  // Back to the menu for the (possibly new) saved level without reloading the scene.
  void Reset();
};

}  // namespace game
