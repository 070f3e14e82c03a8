// Vibration and haptic taps on desktop: the first game controller that can rumble, or else the
// first haptic device that can. Without either, both calls do nothing, quietly.
// Implements: engine::DeviceFeedback (Vibrate: a long strong rumble; LightImpact: a short weak one).
#pragma once

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_haptic.h>

#include "engine/services/DeviceFeedback.h"

namespace app::desktop {

class SdlDeviceFeedback final : public engine::DeviceFeedback {
 public:
  SdlDeviceFeedback();
  ~SdlDeviceFeedback() override;
  SdlDeviceFeedback(const SdlDeviceFeedback&) = delete;
  SdlDeviceFeedback& operator=(const SdlDeviceFeedback&) = delete;

  void Vibrate() override { Rumble(0.75f, 400); }
  void LightImpact() override { Rumble(0.3f, 35); }

  // A device to rumble is open now (looked for again on every call while there is none).
  bool HasDevice() const { return mController || mHaptic; }

 private:
  void Rumble(float strength, Uint32 milliseconds);
  void Open();
  void Close();

  bool mSubsystems = false;
  SDL_GameController* mController = nullptr;
  SDL_Haptic* mHaptic = nullptr;
};

}  // namespace app::desktop
