// The analytics SDK hook: only initialised, before the first frame; the game sends no events of
// its own through it. Leans on the engine's analytics SDK service.
#pragma once

#include "engine/core/Component.h"

namespace game {

class GaSdkIntegration : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
