// Element guide lock.
#include "game/ui/UIGuildItem.h"

#include "game/ui/ScreenParts.h"

namespace game {

void UIGuildItem::SetState(bool state) { SetShown(ObjDisabled, !state); }

}  // namespace game
