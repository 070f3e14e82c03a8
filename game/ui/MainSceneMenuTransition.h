// The game scene's panel switcher: 0 in-game screen, 1 end screen, 2 settings, 3 level select.
#pragma once

#include "game/ui/MenuTransition.h"

namespace game {

class MainSceneMenuTransition : public MenuTransition {
 public:
  static inline MainSceneMenuTransition* instance = nullptr;

  void Awake() override { instance = this; }
  void Start() override { Activate(0); }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace game
