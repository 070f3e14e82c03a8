// Haptics: short trains of light pulses for strokes, casts, hits and wins, obeying the saved
// vibration switch. Leans on the engine's device feedback and CommonSaves.
#pragma once

#include "engine/core/Component.h"
#include "game/shared/Manager.h"

namespace game {

class Utility : public Manager<Utility> {
 public:
  bool IsHapticEnabled = false;  // copy of the vibration switch, taken by Refresh; off until then
  bool IsHapticWorking = false;  // a pulse train is running; a flag, not a lock

  // Takes the vibration switch again and cuts a train under way.
  void Refresh();
  // A train of `value` light pulses 0.05 s apart (game time). While one runs an unforced
  // request is dropped, not queued; a forced one runs beside it.
  void Haptic(int value, bool isForce);

 private:
  engine::TimedSequence IHaptic(int value);
};

}  // namespace game
