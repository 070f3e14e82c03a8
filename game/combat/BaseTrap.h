// The base of every trap: a stage stays open until each of its traps is done. Filled in with
// the combat subsystem.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BaseTrap : public engine::Component {
 public:
  bool IsDone = false;

  virtual void Initialize() {}
  virtual void Reset() { IsDone = false; }
};

}  // namespace game
