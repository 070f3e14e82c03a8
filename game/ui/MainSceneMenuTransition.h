// The game scene's panel switcher: 0 in-game screen, 1 end screen, 2 settings, 3 level select,
// 4 practice.
// Shows panel 0 before the first frame, after the panels' own start-up has run.
#pragma once

#include "game/shared/Manager.h"
#include "game/ui/MenuTransition.h"

namespace game {

class MainSceneMenuTransition : public Manager<MainSceneMenuTransition, MenuTransition> {
 public:
  void Awake() override;
  void Start() override { Activate(0); }
};

}  // namespace game
