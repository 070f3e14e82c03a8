// Level select: lists and numbers its buttons; back shows the in-game screen.
#include "game/ui/MenuLevels.h"

#include "game/ui/MainSceneMenuTransition.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/InGameAudioControl.h"

namespace game {

void MenuLevels::Awake() {
  ReportUnset(*this, "MenuLevels", {{"LevelsParent", bool(LevelsParent)}});
  if (!LevelsParent) return;
  // A button under an inactive parent now is left out and gets no number.
  for (LevelItem* item : LevelsParent->GetGameObject().GetComponentsInChildren<LevelItem>(false))
    Items.emplace_back(item);
}

void MenuLevels::Start() {
  for (std::size_t i = 0; i < Items.size(); ++i)
    if (Items[i]) Items[i]->Initialize(static_cast<int>(i));
}

void MenuLevels::OnClick_Back() {
  InGameAudioControl::Cue("button");
  MainSceneMenuTransition::instance->Activate(0);
}

}  // namespace game
