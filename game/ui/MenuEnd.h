// The end-of-level screen: level caption, success or failure banner and reward progress; both
// its buttons run the reset cascade. Filled in with the end screen subsystem; for now it shows
// its panel and remembers which way the run ended.
#pragma once

#include "engine/core/Component.h"

namespace game {

class MenuEnd : public engine::Component {
 public:
  static inline MenuEnd* instance = nullptr;

  bool LastIsWin = false;  // the layout the screen was last shown with

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  void Activate(bool isWin);
  void Reset() {}

  void OnClick_Home();
  void OnClick_Contunie();
};

}  // namespace game
