// Haptic pulse trains through the engine's device feedback.
#include "game/ui/Utility.h"

#include "engine/core/Runtime.h"
#include "game/flow/CommonSaves.h"

namespace game {

void Utility::Refresh() {
  StopAllCoroutines();
  IsHapticEnabled = CommonSaves::instance->GetVibrationState();
  IsHapticWorking = false;
}

void Utility::Haptic(int value, bool isForce) {
  if (!IsHapticEnabled) return;
  if (IsHapticWorking && !isForce) return;
  IsHapticWorking = true;
  StartCoroutine(IHaptic(value));
}

engine::Routine Utility::IHaptic(int value) {
  for (int i = 0; i < value; ++i) {
    GetRuntime().GetServices().device->LightImpact();
    co_await engine::WaitForSeconds(0.05f);
  }
  IsHapticWorking = false;
  co_await engine::NextFrame();
}

}  // namespace game
