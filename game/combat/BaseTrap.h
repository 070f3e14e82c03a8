// The base of every trap: a stage stays open until each of its traps is done. Concrete traps
// yield to one element each, whoever cast it. Leans on the stage runtime's polling.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BaseTrap : public engine::Component {
 public:
  bool IsDone = false;  // defeated; read by the stage runtime

  // Once, when the stage is initialised (the trap's object may still be inactive).
  virtual void Initialize() {}
  // When the level is reset. Defeat sequences under way stop with the level's deactivation.
  virtual void Reset() { IsDone = false; }

 protected:
  // One frame of a trap flattening: half its height per second off the local y-scale while it
  // stands above `floor`. False, changing nothing, once it no longer does.
  bool ShrinkStep(float floor);
};

}  // namespace game
