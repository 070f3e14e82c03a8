// Panel switching by number.
#include "game/ui/MenuTransition.h"

#include "game/ui/ScreenParts.h"

namespace game {

void MenuTransition::Activate(int index) {
  for (auto& panel : Panels) SetShown(panel, false);
  if (index >= 0) SetShown(Panels, static_cast<std::size_t>(index), true);
}

}  // namespace game
