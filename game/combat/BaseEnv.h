// The base of every environment object of a level, returned to its start at each level reset.
// Filled in with the combat subsystem.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BaseEnv : public engine::Component {
 public:
  virtual void Initialize() {}
  virtual void Reset() {}
};

}  // namespace game
