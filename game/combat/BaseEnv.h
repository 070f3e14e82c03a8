// The base of every environment object of a level: initialised once with its level and
// returned to its start at each level reset. Leans on the level runtime.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BaseEnv : public engine::Component {
 public:
  // Once, when the level is initialised (the object may still be inactive).
  virtual void Initialize() {}
  virtual void Reset() {}
};

}  // namespace game
