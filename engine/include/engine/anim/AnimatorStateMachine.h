// One playing instance of an AnimatorController: parameter values, current state and its time.
// Knows nothing of scenes; the animator component wraps it and calls Step once per frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

/// Step rules, in order:
///  1. the current state's time advances by dt × Speed() × state speed (never below 0);
///  2. transitions are checked, any-state ones first, then those of the current state, each
///     group in file order; the first whose conditions all hold (and whose exit time, if any,
///     has been reached) is taken. At most one transition per Step, so a chain A→B→C takes
///     two Steps and every state is seen at least once by whoever reads after Step;
///  3. taking a transition consumes the triggers its conditions test and enters the target
///     with time 0 (the new state's time starts counting at the next Step).
/// Setting parameters never changes the state by itself: read right after SetTrigger, the
/// state is still the old one. A trigger stays set until a transition consumes it or
/// ResetTrigger clears it.
///
/// Names the controller does not declare, or a call of the wrong type (SetBool on a
/// trigger), do nothing and send one line to the log callback, once per name per animator
/// so a per-frame call does not flood the log.
class AnimatorStateMachine {
 public:
  using LogFn = std::function<void(const std::string&)>;

  AnimatorStateMachine() = default;
  explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

  /// Swaps the controller and rebinds. A null controller leaves an animator that does nothing.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return mController; }
  void SetLog(LogFn log) { mLog = std::move(log); }

  void SetBool(std::string_view name, bool value);
  /// Bools, and triggers (true while set). Undeclared: false.
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  /// Playback speed multiplier, 1 by default. Kept by Rebind (a per-enemy tweak, not a parameter).
  float Speed() const { return mSpeed; }
  void SetSpeed(float speed) { mSpeed = speed; }

  /// Every parameter to its default, the entry state, time 0. Speed is kept.
  void Rebind();

  /// Advance by dt seconds of game time (see the rules above).
  void Step(float dt);

  /// Layer 0's current state; empty without a controller.
  const std::string& CurrentStateName() const;
  int CurrentStateIndex() const { return mState; }
  /// Time in the current state divided by its length. It keeps growing past 1 for every state:
  /// for a looping state the integer part counts finished loops and the fraction is the phase
  /// to pose from; a non-looping state holds its last pose once this reaches 1.
  float NormalizedTime() const;
  /// Seconds of state time (already scaled by speeds) since the state was entered.
  float StateTime() const { return mTime; }

 private:
  struct Value {
    bool b = false;
    float f = 0.0f;
    int i = 0;
  };

  // Index of a parameter of type `wanted` (or a trigger, if `orTrigger`); -1 after logging otherwise.
  int Lookup(std::string_view name, AnimatorParameterType wanted, const char* call, bool orTrigger = false) const;
  bool Holds(const AnimatorCondition& condition) const;
  bool CanTake(const AnimatorTransition& transition) const;
  void Take(const AnimatorTransition& transition);
  void Report(std::string_view name, const std::string& line) const;

  std::shared_ptr<const AnimatorController> mController;
  std::vector<Value> mValues;
  int mState = -1;
  float mTime = 0.0f;
  float mSpeed = 1.0f;
  LogFn mLog;
  mutable std::vector<std::string> mReported;  // names already logged once
};

}  // namespace engine
