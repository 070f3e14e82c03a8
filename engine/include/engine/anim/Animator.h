// Animator: the component that plays an animator controller on a game object. Parameters set
// by game code take effect at the frame's animator step (after updates and timed sequences).
// Leans on AnimatorStateMachine for the rules and on the runtime's controller cache for files.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorStateMachine.h"
#include "engine/core/Component.h"

namespace engine {

/// Editable fields: `controller` (a file under the assets folder, e.g.
/// "controllers/enemy.controller.json") and `speed` (playback speed, default 1).
///
/// The animation system steps every active and enabled animator once per frame in the
/// animation phase with the frame's game delta: a trigger fired in an update or a timed
/// sequence is still pending when read later in the same updates or sequences, and has
/// changed the state by the late updates. An undeclared parameter or a call of the wrong type
/// does nothing and writes one line to the runtime's log (once per name per animator).
/// Deactivating the object pauses the animator where it is; Rebind is what resets it.
class Animator final : public Component {
 public:
  Animator();

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Plays <assets>/<file> from its entry state (a rebind). Throws LoadError naming the file
  /// when it is missing or bad; an empty name leaves an animator that does nothing.
  void SetController(const std::string& file);
  /// A controller built in code (tools, tests); the name becomes empty.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::string& GetControllerName() const { return mControllerFile; }
  const std::shared_ptr<const AnimatorController>& GetController() const { return mMachine.Controller(); }

  void SetBool(std::string_view name, bool value) { mMachine.SetBool(name, value); }
  bool GetBool(std::string_view name) const { return mMachine.GetBool(name); }
  void SetFloat(std::string_view name, float value) { mMachine.SetFloat(name, value); }
  float GetFloat(std::string_view name) const { return mMachine.GetFloat(name); }
  void SetInteger(std::string_view name, int value) { mMachine.SetInteger(name, value); }
  int GetInteger(std::string_view name) const { return mMachine.GetInteger(name); }
  void SetTrigger(std::string_view name) { mMachine.SetTrigger(name); }
  void ResetTrigger(std::string_view name) { mMachine.ResetTrigger(name); }

  /// Layer 0's current state, e.g. "Dodging Back"; empty without a controller.
  const std::string& CurrentStateName() const { return mMachine.CurrentStateName(); }
  bool IsInState(std::string_view name) const { return mMachine.CurrentStateName() == name; }
  /// State time over state length; see AnimatorStateMachine::NormalizedTime for loops.
  float NormalizedTime() const { return mMachine.NormalizedTime(); }
  /// Every parameter to its default and back to the entry state; the speed is kept.
  void Rebind() { mMachine.Rebind(); }

  /// Playback speed multiplier, 1 by default; 0 holds the pose.
  float GetSpeed() const { return mMachine.Speed(); }
  void SetSpeed(float speed) { mMachine.SetSpeed(speed); }

  const AnimatorStateMachine& StateMachine() const { return mMachine; }
  /// Called by the animation system; `dt` in seconds of game time.
  void Step(float dt) { mMachine.Step(dt); }

 private:
  std::string mControllerFile;
  AnimatorStateMachine mMachine;
};

}  // namespace engine
