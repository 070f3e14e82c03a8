// Vibration and light haptics through the browser's vibration call, where the browser has one
// (phones' Chrome and Firefox do; desktops and iOS Safari quietly do nothing).
#pragma once

#include "engine/services/DeviceFeedback.h"

namespace app::web {

class BrowserFeedback final : public engine::DeviceFeedback {
 public:
  void Vibrate() override;
  void LightImpact() override;
};

}  // namespace app::web
