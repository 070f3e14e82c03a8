// The saved preferences, straight through to the engine's store on every call; booleans are
// kept as integers through MathUtility.
#include "game/flow/CommonSaves.h"

#include <string>

#include "engine/core/Runtime.h"
#include "game/shared/MathUtility.h"

namespace game {

// Getters ask the engine's preference store afresh and setters hand their value straight to it, so
// nothing is cached here. Only the level is checked, and only on reading: an unusable number is
// replaced for the caller while the stored one stays as it is. The flag is this class's own state
// and keeps the warning to one log line per instance.
int CommonSaves::GetCurrentLevel() {
  const engine::Preferences& prefs = GetRuntime().GetPreferences();
  // Zero is ambiguous: it may be stored, missing or unreadable. Asking again with default 1 tells
  // them apart: a stored 0 answers 0 both times, a text answers 0 and then 1.
  const int level = prefs.GetInt(PREF_CURRENT_LEVEL, 0);
  // A text or a fraction reads as the default, whichever default is asked for.
  const bool whole = level != 0 || !prefs.HasKey(PREF_CURRENT_LEVEL) || prefs.GetInt(PREF_CURRENT_LEVEL, 1) != 1;
  if (whole && level >= 0 && level <= kHighestLevel) return level;
  // A stored -3 plays as 0, and 1000000001 plays as 1000000000.
  const int played = whole && level > kHighestLevel ? kHighestLevel : 0;
  if (!mToldBadLevel) {
    mToldBadLevel = true;
    GetRuntime().GetLog().Write("CommonSaves: saved PREF_CURRENT_LEVEL is " +
                                (whole ? std::to_string(level) : std::string("not a whole number")) +
                                "; playing from level " + std::to_string(played));
  }
  return played;
}

// No range check on writing; GetCurrentLevel applies the limits on the next read.
void CommonSaves::SetCurrentLevel(int level) { GetRuntime().GetPreferences().SetInt(PREF_CURRENT_LEVEL, level); }

int CommonSaves::GetCoin() const { return GetRuntime().GetPreferences().GetInt(PREF_COIN, 0); }
void CommonSaves::SetCoin(int coin) { GetRuntime().GetPreferences().SetInt(PREF_COIN, coin); }

bool CommonSaves::GetIsFirstPlay() const {
  return MathUtility::int2bool(GetRuntime().GetPreferences().GetInt(PREF_IS_FIRST_PLAY, 1));
}
void CommonSaves::SetIsFirstPlay(bool status) {
  GetRuntime().GetPreferences().SetInt(PREF_IS_FIRST_PLAY, MathUtility::bool2int(status));
}

bool CommonSaves::GetSoundState() const {
  return MathUtility::int2bool(GetRuntime().GetPreferences().GetInt(PREF_SOUND, 1));
}
void CommonSaves::SetSoundState(bool state) {
  GetRuntime().GetPreferences().SetInt(PREF_SOUND, MathUtility::bool2int(state));
}

float CommonSaves::GetTouchSensivity() const {
  return GetRuntime().GetPreferences().GetFloat(PREF_TOUCH_SENSIVITY, 0.5f);
}
void CommonSaves::SetTouchSensivity(float value) {
  GetRuntime().GetPreferences().SetFloat(PREF_TOUCH_SENSIVITY, value);
}

bool CommonSaves::GetVibrationState() const {
  return MathUtility::int2bool(GetRuntime().GetPreferences().GetInt(PREF_VIBRATION, 1));
}
void CommonSaves::SetVibrationState(bool state) {
  GetRuntime().GetPreferences().SetInt(PREF_VIBRATION, MathUtility::bool2int(state));
}

}  // namespace game
