// The social SDK hook: started when the component is created (only an app activation when the
// SDK is already up, as after a scene reload); the game is frozen while the SDK covers it.
// Leans on the engine's social SDK service and the runtime's clock.
#pragma once

#include "engine/core/Component.h"

namespace game {

class FbSdkIntegration : public engine::Component {
 public:
  void Awake() override;

  // The SDK's answer to its initialisation; a failure is only logged, the game runs on.
  void InitCallback();
  // Time scale 1 while the game is shown, 0 while the SDK's own screens hide it.
  void OnHideGame(bool isGameShown);
};

}  // namespace game
