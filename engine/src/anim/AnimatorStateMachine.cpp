// Plays an AnimatorController: parameter values, transition checks and state time.
// No allocation in Step or the setters; only a first bad name allocates its log entry.
#include "engine/anim/AnimatorStateMachine.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// CurrentStateName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;
}  // namespace

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

// A null controller is allowed and leaves the machine idle. The reported names are forgotten
// because a name missing from one controller may exist in the next. The playback speed is left as
// it was.
void AnimatorStateMachine::SetController(std::shared_ptr<const AnimatorController> controller) {
  mController = std::move(controller);
  mReported.clear();
  Rebind();
}

void AnimatorStateMachine::Rebind() {
  // One value is stored per parameter, in the controller's order, so an index from FindParameter
  // or a condition fits both lists. All three members are filled, and the parameter's type decides
  // which is used.
  mValues.clear();
  mState = -1;
  mTime = 0.0f;
  if (!mController) return;
  for (const AnimatorParameter& p : mController->Parameters()) {
    Value v;
    v.b = p.defaultBool;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    mValues.push_back(v);
  }
  mState = mController->EntryState();
}

// [SECTION] parameters

int AnimatorStateMachine::Lookup(std::string_view name, AnimatorParameterType wanted, const char* call,
                                 bool orTrigger) const {
  if (!mController) {
    Report(name, std::string("Animator: ") + call + "(\"" + std::string(name) + "\") without a controller");
    return -1;
  }
  const int index = mController->FindParameter(name);
  if (index < 0) {
    Report(name,
           "Animator " + mController->Name() + ": " + call + ": no parameter named \"" + std::string(name) + "\"");
    return -1;
  }
  const AnimatorParameterType type = mController->Parameters()[static_cast<size_t>(index)].type;
  // Only GetBool passes orTrigger, so SetBool on a trigger is still reported as a type mismatch.
  if (type != wanted && !(orTrigger && type == AnimatorParameterType::Trigger)) {
    Report(name, "Animator " + mController->Name() + ": " + call + ": parameter \"" + std::string(name) + "\" is a " +
                     ToString(type) + ", not a " + ToString(wanted));
    return -1;
  }
  return index;
}

void AnimatorStateMachine::Report(std::string_view name, const std::string& line) const {
  // Keeps a bad call made every frame from flooding the log. The key is the name alone, so after a
  // failed SetBool, a failed SetFloat with the same name stays silent until the controller is set
  // again.
  if (std::find(mReported.begin(), mReported.end(), name) != mReported.end()) return;
  mReported.emplace_back(name);
  if (mLog) mLog(line);
}

void AnimatorStateMachine::SetBool(std::string_view name, bool value) {
  if (int i = Lookup(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) mValues[static_cast<size_t>(i)].b = value;
}

bool AnimatorStateMachine::GetBool(std::string_view name) const {
  // Triggers read too: "is it still pending" is a fair question to ask.
  const int i = Lookup(name, AnimatorParameterType::Bool, "GetBool", true);
  return i >= 0 && mValues[static_cast<size_t>(i)].b;
}

void AnimatorStateMachine::SetFloat(std::string_view name, float value) {
  if (int i = Lookup(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) mValues[static_cast<size_t>(i)].f = value;
}

float AnimatorStateMachine::GetFloat(std::string_view name) const {
  const int i = Lookup(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? mValues[static_cast<size_t>(i)].f : 0.0f;
}

void AnimatorStateMachine::SetInteger(std::string_view name, int value) {
  if (int i = Lookup(name, AnimatorParameterType::Int, "SetInteger"); i >= 0) mValues[static_cast<size_t>(i)].i = value;
}

int AnimatorStateMachine::GetInteger(std::string_view name) const {
  const int i = Lookup(name, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? mValues[static_cast<size_t>(i)].i : 0;
}

void AnimatorStateMachine::SetTrigger(std::string_view name) {
  if (int i = Lookup(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
    mValues[static_cast<size_t>(i)].b = true;
}

void AnimatorStateMachine::ResetTrigger(std::string_view name) {
  if (int i = Lookup(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
    mValues[static_cast<size_t>(i)].b = false;
}

// [SECTION] stepping

bool AnimatorStateMachine::Holds(const AnimatorCondition& c) const {
  const Value& v = mValues[static_cast<size_t>(c.parameter)];
  const bool isInt = mController->Parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
  // In double, where an int and a float both compare exactly: a float has no room for 2^24 + 1.
  const double number = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
  switch (c.mode) {
    case AnimatorConditionMode::IsTrue:
    case AnimatorConditionMode::TriggerSet:
      return v.b;
    case AnimatorConditionMode::IsFalse:
      return !v.b;
    case AnimatorConditionMode::Greater:
      return number > c.threshold;
    case AnimatorConditionMode::Less:
      return number < c.threshold;
    case AnimatorConditionMode::Equals:
      return number == c.threshold;
    case AnimatorConditionMode::NotEqual:
      return number != c.threshold;
  }
  return false;
}

bool AnimatorStateMachine::CanTake(const AnimatorTransition& t) const {
  // Without this, an any-state transition on a bool that stays true would restart its own target
  // on every step and hold its time at 0. A transition that names the same state as "from" and
  // "to" is not held back.
  if (t.from == AnimatorTransition::kAnyState && t.to == mState && !t.canReenter) return false;
  // With a length of 2 seconds, 1.5 seconds of state time is 0.75, so an exitTime of 0.9 still
  // waits.
  if (t.exitTime && NormalizedTime() < *t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions)
    if (!Holds(c)) return false;
  return true;
}

void AnimatorStateMachine::Take(const AnimatorTransition& t) {
  // Uses up only the triggers this transition tested. Others stay pending until a transition takes
  // them, ResetTrigger clears them or Rebind restores their defaults.
  for (const AnimatorCondition& c : t.conditions)
    if (c.mode == AnimatorConditionMode::TriggerSet) mValues[static_cast<size_t>(c.parameter)].b = false;
  mState = t.to;
  // Time past the exit point is not carried over into the new state.
  mTime = 0.0f;
}

void AnimatorStateMachine::Step(float dt) {
  if (!mController || mState < 0) return;
  const AnimatorState& state = mController->States()[static_cast<size_t>(mState)];
  // With dt 0.5, a machine speed of 2 and a state speed of 0.5, time moves on by 0.5. A negative
  // product runs it backwards, stopping at 0. Time is not wrapped at the state's length.
  mTime = std::max(0.0f, mTime + dt * mSpeed * state.speed);

  const auto transitions = mController->Transitions();
  // Any-state transitions are tried before the current state's own, wherever they stand in the
  // file. At most one is taken per step, so a chain of ready transitions needs one step for each
  // link.
  for (const AnimatorTransition& t : transitions) {
    if (t.from == AnimatorTransition::kAnyState && CanTake(t)) return Take(t);
  }
  for (const AnimatorTransition& t : transitions) {
    if (t.from == mState && CanTake(t)) return Take(t);
  }
}

const std::string& AnimatorStateMachine::CurrentStateName() const {
  if (!mController || mState < 0) return kNoState;
  return mController->States()[static_cast<size_t>(mState)].name;
}

// Counts lengths played and may pass 1: 5 seconds into a 2-second state gives 2.5. The parser
// guarantees a length above 0 for the division.
float AnimatorStateMachine::NormalizedTime() const {
  if (!mController || mState < 0) return 0.0f;
  return mTime / mController->States()[static_cast<size_t>(mState)].length;
}

}  // namespace engine
