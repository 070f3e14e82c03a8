// Demo taps through the in-game screen's start button and the end screen's continue button.
#include "game/ui/AutoStart.h"

#include "game/flow/GameStateManager.h"
#include "game/ui/MenuEnd.h"
#include "game/ui/MenuGame.h"

namespace game {

engine::TimedSequence AutoStart::IPlay() {
  for (int run = 0; Runs <= 0 || run < Runs; ++run) {
    co_await engine::WaitForSeconds(Delay);
    MenuGame::instance->OnClick_Start();
    if (GameStateManager::GAME_STATE != GameState::GAME) co_return;  // the scene refused to start
    co_await engine::WaitUntil([] { return GameStateManager::GAME_STATE == GameState::MENU; });
    co_await engine::WaitForSeconds(Delay);
    MenuEnd::instance->OnClick_Contunie();
  }
}

}  // namespace game
