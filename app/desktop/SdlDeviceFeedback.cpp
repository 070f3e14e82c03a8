// Rumble through SDL. Controllers come and go, so a missing or unplugged device is looked for
// again at the next request instead of at start-up only.
#include "desktop/SdlDeviceFeedback.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace app::desktop {

// Plays rumbles on one open device, a game controller or else a haptic device. Rumble drops a
// detached controller, searches through Open when nothing is held, then plays; a failed play
// closes the device, so the next request searches again. Close runs before the subsystems quit.
SdlDeviceFeedback::SdlDeviceFeedback() {
  mSubsystems = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0;
}

SdlDeviceFeedback::~SdlDeviceFeedback() {
  Close();
  if (mSubsystems) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

// Nulling both pointers makes a second Close harmless and lets HasDevice report that a search is
// due.
void SdlDeviceFeedback::Close() {
  if (mController) SDL_GameControllerClose(mController);
  if (mHaptic) SDL_HapticClose(mHaptic);
  mController = nullptr;
  mHaptic = nullptr;
}

void SdlDeviceFeedback::Open() {
  if (!mSubsystems) return;
  for (int i = 0; i < SDL_NumJoysticks() && !mController; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (c && SDL_GameControllerHasRumble(c))
      mController = c;
    else if (c)
      SDL_GameControllerClose(c);
  }
  // Haptics are tried only without a controller, so at most one of the two is held.
  if (mController) return;
  for (int i = 0; i < SDL_NumHaptics() && !mHaptic; ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
      mHaptic = h;
    else if (h)
      SDL_HapticClose(h);
  }
}

void SdlDeviceFeedback::Rumble(float strength, Uint32 milliseconds) {
  if (mController && !SDL_GameControllerGetAttached(mController)) Close();
  if (!HasDevice()) Open();
  // Maps strength to SDL's 16-bit motor range: 0.75 becomes 49151, sent to both motors.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
  if (mController && SDL_GameControllerRumble(mController, level, level, milliseconds) != 0)
    Close();
  else if (mHaptic && SDL_HapticRumblePlay(mHaptic, strength, milliseconds) != 0)
    Close();
}

}  // namespace app::desktop
