// Level button: stores its level and asks for the scene reload.
#include "game/ui/LevelItem.h"

#include <string>

#include "game/flow/CommonSaves.h"
#include "game/flow/GameStateManager.h"
#include "game/ui/InGameAudioControl.h"
#include "game/ui/ScreenParts.h"

namespace game {

// Labels a level button, switches its marks and, on a click, saves its level and asks for a
// reload.
void LevelItem::Initialize(int index) {
  Index = index;
  if (txtLevel) txtLevel->SetText(std::to_string(index + 1));
}

void LevelItem::SetMarks(bool current, bool done, bool boss) {
  SetShown(ObjCurrent, current);
  SetShown(ObjDone, done);
  SetShown(ObjBoss, boss);
}

void LevelItem::OnClick() {
  InGameAudioControl::Cue("button");
  // Saved before the reload is asked for, so the rebuilt scene finds the chosen level.
  CommonSaves::instance->SetCurrentLevel(Index);
  GameStateManager::instance->ReloadScene();
}

}  // namespace game
