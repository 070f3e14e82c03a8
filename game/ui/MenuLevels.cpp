// Level select: lists and numbers its buttons; back shows the in-game screen.
#include "game/ui/MenuLevels.h"

#include "game/flow/CommonSaves.h"
#include "game/flow/MainLevelManager.h"
#include "game/ui/InGameAudioControl.h"
#include "game/ui/MainSceneMenuTransition.h"
#include "game/ui/ScreenParts.h"

namespace game {

void MenuLevels::Awake() {
  ReportUnset(*this, "MenuLevels", {{"LevelsParent", bool(LevelsParent)}});
  if (!LevelsParent) return;
  // A button under an inactive parent now is left out and gets no number.
  for (LevelItem* item : LevelsParent->GetGameObject().GetComponentsInChildren<LevelItem>(false))
    Items.emplace_back(item);
}

void MenuLevels::Start() {
  // Levels below the saved one have been won: a player reaches a level only by winning the
  // one before it, or by choosing it here, which moves the saved level back to it.
  // A panel without the saved game or the catalogue beside it numbers its buttons only.
  CommonSaves* saves = CommonSaves::instance;
  const MainLevelManager* catalogue = MainLevelManager::instance;
  for (std::size_t i = 0; i < Items.size(); ++i) {
    if (!Items[i]) continue;
    const int level = static_cast<int>(i);
    Items[i]->Initialize(level);
    if (!saves || !catalogue) continue;
    const int saved = saves->GetCurrentLevel();
    Items[i]->SetMarks(level == saved, level < saved, catalogue->LevelTypeOf(level) != eLevelType::NORMAL);
  }
}

void MenuLevels::OnClick_Back() {
  InGameAudioControl::Cue("button");
  MainSceneMenuTransition::instance->Activate(0);
}

}  // namespace game
