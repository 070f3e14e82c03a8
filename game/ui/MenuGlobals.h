// The menu globals holder: it holds nothing; its reset closes the reset cascade.
#pragma once

#include "engine/core/Component.h"
#include "game/shared/Manager.h"

namespace game {

class MenuGlobals : public Manager<MenuGlobals> {
 public:
  void Reset() {}
};

}  // namespace game
