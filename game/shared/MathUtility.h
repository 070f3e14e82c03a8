// Stateless class-level helpers shared across the game; the component is never placed in a
// scene. Stroke classification and the jump curve join these with their subsystems.
#pragma once

#include "engine/core/Component.h"

namespace game {

class MathUtility : public engine::Component {
 public:
  // Saved switches are integers: anything above 0 is on, 0 and negatives are off.
  static bool int2bool(int value) { return value > 0; }
  static int bool2int(bool value) { return value ? 1 : 0; }
};

}  // namespace game
