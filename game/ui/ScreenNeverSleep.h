// Keeps the screen from dimming during play: before the first frame it sets the platform's
// sleep timeout to never, through the engine's screen service.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ScreenNeverSleep : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
