// In-game screen: view switching and the buttons that enter the game flow.
#include "game/ui/MenuGame.h"

#include "game/flow/CommonSaves.h"
#include "game/flow/GameStateManager.h"
#include "game/ui/MainSceneMenuTransition.h"

namespace game {

void MenuGame::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("ObjMain", ObjMain);
  v("ObjGame", ObjGame);
  v("DrawArea", DrawArea);
  v("Tutorials", Tutorials);
}

void MenuGame::Awake() { instance = this; }

void MenuGame::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MenuGame::Reset() {
  if (ObjMain) ObjMain->SetActive(true);
  if (ObjGame) ObjGame->SetActive(false);
  SetDrawArea(true);
  ClearDraw();
  DeactivateTutorial();
}

void MenuGame::Activate() {
  if (ObjMain) ObjMain->SetActive(false);
  if (ObjGame) ObjGame->SetActive(true);
}

void MenuGame::SetTutorial(eElementType type) {
  DeactivateTutorial();
  int entry = -1;
  switch (type) {
    case eElementType::EARTH:
      entry = 0;
      break;
    case eElementType::FIRE:
      entry = 1;
      break;
    case eElementType::WATER:
      entry = 2;
      break;
    case eElementType::ELECTRIC:
      entry = 3;
      break;
    case eElementType::AIR:
      entry = 4;
      break;
    default:
      break;
  }
  if (entry >= 0 && entry < static_cast<int>(Tutorials.size())) Tutorials[entry]->SetActive(true);
}

void MenuGame::DeactivateTutorial() {
  for (auto& hint : Tutorials) hint->SetActive(false);
}

void MenuGame::SetDrawArea(bool active) {
  if (DrawArea) DrawArea->GetGameObject().SetActive(active);
}

void MenuGame::OnClick_Start() {
  if (ObjMain) ObjMain->SetActive(false);
  if (ObjGame) ObjGame->SetActive(true);
  GameStateManager::instance->StartGame(CommonSaves::instance->GetCurrentLevel());
}

void MenuGame::OnClick_Settings() { MainSceneMenuTransition::instance->Activate(2); }
void MenuGame::OnClick_Levels() { MainSceneMenuTransition::instance->Activate(3); }
void MenuGame::OnClick_Restart() { GameStateManager::instance->Restart(); }

}  // namespace game
