// The screen and presentation classes scene files may name, with their button handlers.
#include "game/ui/UiModule.h"

#include "engine/core/Runtime.h"
#include "game/shared/ExecutionOrder.h"
#include "game/ui/ColorPaletteManager.h"
#include "game/ui/MainSceneMenuTransition.h"
#include "game/ui/MenuEnd.h"
#include "game/ui/MenuGame.h"
#include "game/ui/MenuGlobals.h"
#include "game/ui/RewardManager.h"
#include "game/ui/Utility.h"

namespace game {

void RegisterUi(engine::Runtime& runtime) {
  auto& r = runtime.Registry();
  r.Add<MenuGame>("MenuGame", ExecutionOrder::MenuGame)
      .Method("OnClick_Start", &MenuGame::OnClick_Start)
      .Method("OnClick_Settings", &MenuGame::OnClick_Settings)
      .Method("OnClick_Levels", &MenuGame::OnClick_Levels)
      .Method("OnClick_Restart", &MenuGame::OnClick_Restart);
  r.Add<MenuEnd>("MenuEnd")
      .Method("OnClick_Home", &MenuEnd::OnClick_Home)
      .Method("OnClick_Contunie", &MenuEnd::OnClick_Contunie);
  r.Add<MainSceneMenuTransition>("MainSceneMenuTransition", ExecutionOrder::MainSceneMenuTransition)
      .Method("Activate", &MainSceneMenuTransition::Activate);
  r.Add<MenuGlobals>("MenuGlobals");
  r.Add<RewardManager>("RewardManager", ExecutionOrder::RewardManager);
  r.Add<Utility>("Utility", ExecutionOrder::DeviceAndHooks);
  r.Add<ColorPaletteManager>("ColorPaletteManager", ExecutionOrder::DeviceAndHooks);
}

}  // namespace game
