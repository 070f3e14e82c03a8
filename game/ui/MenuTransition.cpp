// Panel switching by number.
#include "game/ui/MenuTransition.h"

namespace game {

void MenuTransition::Activate(int index) {
  for (auto& panel : Panels) panel->SetActive(false);
  if (index >= 0 && index < static_cast<int>(Panels.size())) Panels[index]->SetActive(true);
}

}  // namespace game
