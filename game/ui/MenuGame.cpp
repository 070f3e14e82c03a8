// The in-game screen's HUD half: views, hints, element guides and the level-set progress bar,
// reading the catalogue and the rewards; the buttons enter the game flow.
#include "game/ui/MenuGame.h"

#include <string>

#include "engine/render/ScreenEffects.h"
#include "game/flow/CommonSaves.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/ui/InGameAudioControl.h"
#include "game/ui/LevelBanner.h"
#include "game/ui/MainSceneMenuTransition.h"
#include "game/ui/RewardManager.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UIGuildItem.h"
#include "game/ui/UIProgressBar.h"

namespace game {

// Switches the in-game screen between its main view and its game view, and fills the HUD from the
// catalogue and the rewards. Reset puts the main view up and rebuilds the guides, captions and
// bar; OnClick_Start and Activate swap to the game view. Reset also stores HasBoss, which
// SetOffsetOffProgress reads during a run to choose how progress is written, so Reset has to come
// before the run. RewardManager must exist when Reset runs, and MainLevelManager too when a bar is
// set.
void MenuGame::FieldsHud(engine::FieldVisitor& v) {
  v("ObjMain", ObjMain);
  v("ObjGame", ObjGame);
  v("Tutorials", Tutorials);
  v("GuildItems", GuildItems);
  v("ProgressBar", ProgressBar);
  v("txtMenuLevel", txtMenuLevel);
  v("txtMenuBoss", txtMenuBoss);
  v("Banner", Banner);
}

void MenuGame::Awake() {
  Manager::Awake();
  ReportUnset(*this, "MenuGame",
              {{"ObjMain", bool(ObjMain)},
               {"ObjGame", bool(ObjGame)},
               {"ProgressBar", bool(ProgressBar)},
               {"Tutorials (5 entries)", Tutorials.size() >= 5},
               {"GuildItems", !GuildItems.empty()}});
}

void MenuGame::Reset() {
  SetShown(ObjMain, true);
  SetShown(ObjGame, false);
  SetDrawArea(true);
  ClearDraw();
  DeactivateTutorial();
  IsTouchDown = false;  // a stroke left over from a finishing level is forgotten
  // The last run's shake or red edge does not follow the player back to the menu.
  if (auto* effects = GetScene().FindSystem<engine::ScreenEffects>()) effects->Clear();

  // A guide for an element not owned yet is hidden, not only locked.
  if (!GuildItems.empty() && GuildItems[0]) GuildItems[0]->SetState(true);
  const auto& rewards = RewardManager::instance->RewardsItems;
  for (std::size_t i = 1; i < GuildItems.size(); ++i) {
    if (!GuildItems[i]) continue;
    // Entry 0 has no reward, so guide 3 is decided by rewards[2]. A guide beyond the end of the
    // reward list counts as not owned and is hidden.
    const bool owned = i - 1 < rewards.size() && rewards[i - 1].isFinished();
    GuildItems[i]->SetState(owned);
    GuildItems[i]->GetGameObject().SetActive(owned);
  }

  if (Banner) Banner->Hide();
  ShowWhereYouAre();

  // The bar comes last, so a screen without one still gets its views, guides and captions; HasBoss
  // then keeps its earlier value.
  if (!ProgressBar) return;
  ProgressBar->GetGameObject().SetActive(true);
  MainLevelManager& catalogue = *MainLevelManager::instance;
  HasBoss = catalogue.HasBossLevel();
  if (HasBoss) {
    ProgressBar->Initialize(4);
    ProgressBar->SetStartText(catalogue.GetStartOfSet());
    ProgressBar->SetEndImageType(UIProgressBar::eImageType::BOSS);
    ProgressBar->SetProgress(catalogue.GetProgress());
  } else {
    ProgressBar->Initialize(-1);
    // Without a boss ahead the bar starts at 0 and carries the level number counted from 1: index
    // 6 reads 7.
    ProgressBar->SetStartText(catalogue.ActiveLevelUncroppedIndex + 1);
    ProgressBar->SetProgress(0);
  }
}

void MenuGame::Activate() {
  SetShown(ObjMain, false);
  SetShown(ObjGame, true);
  if (Banner && MainLevelManager::instance) {
    const MainLevelManager& catalogue = *MainLevelManager::instance;
    // The number shown counts from 1 while the type lookup takes the index from 0: index 4 is
    // announced as 5 and looked up as 4.
    Banner->Show(catalogue.ActiveLevelUncroppedIndex + 1, catalogue.LevelTypeOf(catalogue.ActiveLevelUncroppedIndex));
  }
}

void MenuGame::ShowWhereYouAre() {
  if (!MainLevelManager::instance) return;  // a screen on a scene of its own, without levels
  const MainLevelManager& catalogue = *MainLevelManager::instance;
  // The number the end screen will give this level: the saved level, uncropped, from 1.
  const int level = catalogue.ActiveLevelUncroppedIndex;
  if (txtMenuLevel) txtMenuLevel->SetText("LEVEL " + std::to_string(level + 1));
  if (txtMenuBoss) {
    const eLevelType type = catalogue.LevelTypeOf(level);
    txtMenuBoss->SetText(LevelBanner::BossText(type));
    txtMenuBoss->GetGameObject().SetActive(type != eLevelType::NORMAL);
  }
}

void MenuGame::SetTutorial(eElementType type) {
  // Hiding all hints first means that at most one is up, and that a type without a case here
  // leaves none. The hint order is its own: AIR is the last hint, while the guides list air third.
  DeactivateTutorial();
  switch (type) {
    case eElementType::EARTH:
      SetShown(Tutorials, 0, true);
      break;
    case eElementType::FIRE:
      SetShown(Tutorials, 1, true);
      break;
    case eElementType::WATER:
      SetShown(Tutorials, 2, true);
      break;
    case eElementType::ELECTRIC:
      SetShown(Tutorials, 3, true);
      break;
    case eElementType::AIR:
      SetShown(Tutorials, 4, true);
      break;
    default:
      break;
  }
}

void MenuGame::DeactivateTutorial() {
  for (auto& hint : Tutorials) SetShown(hint, false);
}

// Sets the state only and does not switch game objects on, which Reset does as a separate call for
// each guide.
void MenuGame::EnableAllGuild() {
  for (auto& item : GuildItems)
    if (item) item->SetState(true);
}

void MenuGame::SetOffsetOffProgress(float value) {
  if (!ProgressBar) return;
  // In boss mode Reset has already given the bar its progress through the level set, so the walked
  // fraction goes in as an offset. Otherwise the fraction is the whole progress: 0.5 goes straight
  // to SetProgress.
  if (HasBoss)
    ProgressBar->SetProgressOffset(value);
  else
    ProgressBar->SetProgress(value);
}

void MenuGame::OnClick_Start() {
  InGameAudioControl::Cue("button");
  // The views are swapped before StartGame, so the game view is already up when the run starts.
  SetShown(ObjMain, false);
  SetShown(ObjGame, true);
  GameStateManager::instance->StartGame(CommonSaves::instance->GetCurrentLevel());
}

void MenuGame::OnClick_Settings() {
  InGameAudioControl::Cue("button");
  MainSceneMenuTransition::instance->Activate(2);
}
void MenuGame::OnClick_Levels() {
  InGameAudioControl::Cue("button");
  MainSceneMenuTransition::instance->Activate(3);
}
void MenuGame::StartAfterReset() { StartSequence(IStartAfterReset()); }

engine::TimedSequence MenuGame::IStartAfterReset() {
  co_await engine::NextFrame();
  // Checked after the wait because a tap on START during that frame has already hidden ObjMain;
  // the run is then not started a second time.
  if (GameStateManager::GAME_STATE == GameState::MENU && ObjMain && ObjMain->IsActiveSelf()) OnClick_Start();
}

void MenuGame::OnClick_Restart() {
  InGameAudioControl::Cue("button");
  GameStateManager::instance->Restart();
}

}  // namespace game
