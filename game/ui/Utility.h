// Haptics: short trains of light pulses for strokes, casts, hits and wins, obeying the saved
// vibration switch. Filled in with the device feedback subsystem.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Utility : public engine::Component {
 public:
  static inline Utility* instance = nullptr;

  bool IsHapticEnabled = false;  // copy of the vibration switch, taken by Refresh
  bool IsHapticWorking = false;  // a pulse train is running

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  // Takes the vibration switch again and cuts a train under way.
  void Refresh();
  // A train of `value` pulses 0.05 s apart; dropped while one runs unless forced.
  void Haptic(int value, bool isForce);

 private:
  engine::Routine IHaptic(int value);
};

}  // namespace game
