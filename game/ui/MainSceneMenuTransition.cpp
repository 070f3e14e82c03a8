// The game scene's panel switcher; every caller asks for one of its four panels.
#include "game/ui/MainSceneMenuTransition.h"

#include "game/ui/ScreenParts.h"

namespace game {

void MainSceneMenuTransition::Awake() {
  Manager::Awake();
  bool allSet = Panels.size() >= 4;
  for (const auto& panel : Panels) allSet = allSet && bool(panel);
  ReportUnset(*this, "MainSceneMenuTransition", {{"Panels (4 entries)", allSet}});
}

}  // namespace game
