// Haptic pulse trains through the engine's device feedback: light impacts only, never the
// plain vibration as a fallback.
#include "game/ui/Utility.h"

#include "engine/core/Runtime.h"
#include "game/flow/CommonSaves.h"

namespace game {

void Utility::Refresh() {
  StopAllSequences();
  IsHapticEnabled = CommonSaves::instance->GetVibrationState();
  IsHapticWorking = false;
}

void Utility::Haptic(int value, bool isForce) {
  if (!IsHapticEnabled) return;
  if (IsHapticWorking && !isForce) return;
  IsHapticWorking = true;
  StartSequence(IHaptic(value));
}

engine::TimedSequence Utility::IHaptic(int value) {
  for (int i = 0; i < value; ++i) {
    GetRuntime().GetServices().device->LightImpact();
    co_await engine::WaitForSeconds(0.05f);
  }
  // Whichever of two overlapping trains ends first clears the flag.
  IsHapticWorking = false;
  co_await engine::NextFrame();
}

}  // namespace game
