// The screen and presentation classes scene files may name, with the methods their buttons and
// rects bind to.
#include "game/ui/UiModule.h"

#include "engine/core/Runtime.h"
#include "game/shared/ExecutionOrder.h"
#include "game/ui/AutoStart.h"
#include "game/ui/ColorPaletteManager.h"
#include "game/ui/GhostFinger.h"
#include "game/ui/Globals.h"
#include "game/ui/InGameAudioControl.h"
#include "game/ui/LevelBanner.h"
#include "game/ui/LevelItem.h"
#include "game/ui/MainSceneMenuTransition.h"
#include "game/ui/MenuEnd.h"
#include "game/ui/MenuGame.h"
#include "game/ui/MenuGlobals.h"
#include "game/ui/MenuLevels.h"
#include "game/ui/MenuPractice.h"
#include "game/ui/MenuSettings.h"
#include "game/ui/PanelFade.h"
#include "game/ui/RewardManager.h"
#include "game/ui/ScreenNeverSleep.h"
#include "game/ui/StrokeFeedback.h"
#include "game/ui/UIGuildItem.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/Utility.h"

namespace game {

namespace {
// The settings and level-select panels start before the switcher hides them: a hidden
// component does not start, and both must take their state before the first frame.
constexpr int kPanelContent = ExecutionOrder::MainSceneMenuTransition - 1;
}  // namespace

// Each Add ties a class to the name that scene files use, optionally with an execution order, and
// each chained Method ties a callback to a name. The strings are separate from the C++
// identifiers: after renaming a method only the pointer here has to follow, while changing a
// string also means changing each scene that binds it.
void RegisterUi(engine::Runtime& runtime) {
  auto& r = runtime.Registry();
  r.Add<MenuGame>("MenuGame", ExecutionOrder::MenuGame)
      .Method("OnClick_Start", &MenuGame::OnClick_Start)
      .Method("OnClick_Settings", &MenuGame::OnClick_Settings)
      .Method("OnClick_Levels", &MenuGame::OnClick_Levels)
      .Method("OnClick_Restart", &MenuGame::OnClick_Restart)
      .Method("OnDown_Draw", &MenuGame::OnDown_Draw)
      .Method("OnUp_Draw", &MenuGame::OnUp_Draw);
  // Takes no order number. StrokeFeedback tests the GhostFinger, MenuGame and Utility instances
  // before using them, so it does not depend on being created after them.
  r.Add<StrokeFeedback>("StrokeFeedback");
  r.Add<GhostFinger>("GhostFinger");
  r.Add<PanelFade>("PanelFade");
  r.Add<LevelBanner>("LevelBanner");
  r.Add<UIGuildItem>("UIGuildItem");
  r.Add<UIProgressBar>("UIProgressBar");
  r.Add<Globals>("Globals");
  // Has an order of its own because its Awake reads the saved level through CommonSaves::instance
  // without a null test, so that instance must already exist.
  r.Add<RewardManager>("RewardManager", ExecutionOrder::RewardManager);
  r.Add<MenuEnd>("MenuEnd")
      .Method("OnClick_Home", &MenuEnd::OnClick_Home)
      .Method("OnClick_Contunie", &MenuEnd::OnClick_Contunie)
      .Method("OnClick_Retry", &MenuEnd::OnClick_Retry);
  // kPanelContent is derived from this order, so changing the constant moves the panels below
  // along with the switcher and keeps them one step ahead.
  r.Add<MainSceneMenuTransition>("MainSceneMenuTransition", ExecutionOrder::MainSceneMenuTransition)
      .Method("Activate", &MainSceneMenuTransition::Activate);
  r.Add<MenuGlobals>("MenuGlobals");
  // Without kPanelContent this panel could be hidden by the switcher before its Start had run, and
  // would then show its first frame without its state.
  r.Add<MenuLevels>("MenuLevels", kPanelContent).Method("OnClick_Back", &MenuLevels::OnClick_Back);
  r.Add<LevelItem>("LevelItem").Method("OnClick", &LevelItem::OnClick);
  r.Add<MenuSettings>("MenuSettings", kPanelContent)
      .Method("OnClick_ChangeSoundState", &MenuSettings::OnClick_ChangeSoundState)
      .Method("OnClick_ChangeVibrationState", &MenuSettings::OnClick_ChangeVibrationState)
      .Method("OnClick_SetSentivity", &MenuSettings::OnClick_SetSentivity)
      .Method("OnClick_Back", &MenuSettings::OnClick_Back);
  // Shares the order of the level-select and settings panels, so it too comes before the switcher.
  // Its OnDown_Draw and OnUp_Draw repeat names used by MenuGame, but each is chained to its own
  // class's Add and points to that class's method.
  r.Add<MenuPractice>("MenuPractice", kPanelContent)
      .Method("OnDown_Draw", &MenuPractice::OnDown_Draw)
      .Method("OnUp_Draw", &MenuPractice::OnUp_Draw)
      .Method("OnClick_Forget", &MenuPractice::OnClick_Forget)
      .Method("OnClick_Back", &MenuPractice::OnClick_Back)
      .Method("OnClick_Practice", &MenuPractice::OnClick_Practice)
      .Method("OnClick_PracticeAfterLevel", &MenuPractice::OnClick_PracticeAfterLevel);
  // This class and the three after it share one order number, so the number alone sets no sequence
  // among them. If one of them comes to need another while starting, give it a separate order.
  r.Add<Utility>("Utility", ExecutionOrder::DeviceAndHooks);
  r.Add<InGameAudioControl>("InGameAudioControl", ExecutionOrder::DeviceAndHooks);
  r.Add<ColorPaletteManager>("ColorPaletteManager", ExecutionOrder::DeviceAndHooks);
  r.Add<ScreenNeverSleep>("ScreenNeverSleep", ExecutionOrder::DeviceAndHooks);
  r.Add<AutoStart>("AutoStart");
}

}  // namespace game
