// The base of the five factories that spawn the short-lived objects of a run and destroy them
// again when the game returns to the menu.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BaseFactory : public engine::Component {
 public:
  // Destroys what the factory created that still exists.
  virtual void Reset() {}
};

}  // namespace game
