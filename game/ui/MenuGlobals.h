// The menu globals holder: it holds nothing; its reset closes the reset cascade.
#pragma once

#include "engine/core/Component.h"

namespace game {

class MenuGlobals : public engine::Component {
 public:
  static inline MenuGlobals* instance = nullptr;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void Reset() {}
};

}  // namespace game
