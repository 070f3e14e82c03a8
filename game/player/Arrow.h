// An arrow: a throwable the throwable factory can spawn. Nothing in the game throws one yet,
// so its throw is a no-op.
#pragma once

#include "game/player/BaseThrowable.h"

namespace game {

class Arrow : public BaseThrowable {
 public:
  void Initialize() override { BaseThrowable::Initialize(); }
  void Throw() {}
};

}  // namespace game
