// The saved preferences: current level, sound and vibration switches, coins, first play and
// touch sensitivity, under fixed keys of the engine's preference store.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "game/shared/Manager.h"

namespace game {

class CommonSaves : public Manager<CommonSaves> {
 public:
  static constexpr std::string_view PREF_CURRENT_LEVEL = "PREF_CURRENT_LEVEL";
  static constexpr std::string_view PREF_COIN = "PREF_COIN";
  static constexpr std::string_view PREF_IS_FIRST_PLAY = "PREF_IS_FIRST_PLAY";
  static constexpr std::string_view PREF_SOUND = "PREF_SOUND";
  static constexpr std::string_view PREF_MUSIC = "PREF_MUSIC";                 // declared; nothing reads or writes it
  static constexpr std::string_view PREF_TOUCH_SENSIVITY = "TOUCH_SENSIVITY";  // no PREF_ prefix, spelled so
  static constexpr std::string_view PREF_VIBRATION = "PREF_VIBRATION";

  // 0-based and uncropped; grows by one per win. Only a damaged file can hold a negative
  // number or one that is not whole: it reads as 0 (logged once) so no list is ever indexed
  // below its start. One past kHighestLevel reads as kHighestLevel, so the shown number
  // (level + 1) and the next win never overflow.
  static constexpr int kHighestLevel = 1000000000;
  int GetCurrentLevel();
  void SetCurrentLevel(int level);
  int GetCoin() const;
  void SetCoin(int coin);
  bool GetIsFirstPlay() const;
  void SetIsFirstPlay(bool status);
  bool GetSoundState() const;
  void SetSoundState(bool state);
  float GetTouchSensivity() const;
  void SetTouchSensivity(float value);
  bool GetVibrationState() const;
  void SetVibrationState(bool state);

 private:
  bool mToldBadLevel = false;
};

}  // namespace game
