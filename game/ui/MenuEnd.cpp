// End screen: panel 1 of the switcher; its buttons lead back through the reset cascade.
#include "game/ui/MenuEnd.h"

#include "game/flow/GameStateManager.h"
#include "game/ui/MainSceneMenuTransition.h"

namespace game {

void MenuEnd::Activate(bool isWin) {
  MainSceneMenuTransition::instance->Activate(1);
  LastIsWin = isWin;
}

void MenuEnd::OnClick_Home() { GameStateManager::instance->Reset(); }
void MenuEnd::OnClick_Contunie() { GameStateManager::instance->Reset(); }

}  // namespace game
