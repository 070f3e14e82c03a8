// The saved preferences, straight through to the engine's store on every call; booleans are
// kept as integers through MathUtility.
#include "game/flow/CommonSaves.h"

#include <string>

#include "engine/core/Runtime.h"
#include "game/shared/MathUtility.h"

namespace game {

void CommonSaves::Awake() { instance = this; }

void CommonSaves::OnDestroy() {
  if (instance == this) instance = nullptr;
}

int CommonSaves::GetCurrentLevel() {
  const int level = GetRuntime().GetPreferences().GetInt(PREF_CURRENT_LEVEL, 0);
  if (level >= 0) return level;
  if (!mToldNegativeLevel) {
    mToldNegativeLevel = true;
    GetRuntime().GetLog().Write("CommonSaves: saved PREF_CURRENT_LEVEL is " + std::to_string(level) +
                                "; playing from level 0");
  }
  return 0;
}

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
