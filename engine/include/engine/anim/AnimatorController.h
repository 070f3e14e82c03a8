// An animator state machine as data: parameters, states and transitions, loaded from JSON.
// Shared read-only by every Animator that plays it; leans on nlohmann/json in its source only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

/// A declared parameter and its default, the value Rebind() restores.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultBool = false;  // Bool and Trigger
  float defaultFloat = 0.0f;
  int defaultInt = 0;
};

/// One state. Time in a state advances by dt × animator speed × `speed`.
struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds at speed 1; always > 0
  bool loop = true;
  float speed = 1.0f;  // >= 0
};

enum class AnimatorConditionMode {
  IsTrue,      // bool
  IsFalse,     // bool
  TriggerSet,  // trigger
  Greater,     // float, int: value > threshold
  Less,        // float, int: value < threshold
  Equals,      // int
  NotEqual,    // int
};

struct AnimatorCondition {
  int parameter = 0;  // index into Parameters()
  AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
  double threshold = 0.0;  // holds every 32-bit integer exactly, and every float
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;

  int from = kAnyState;                       // state index, or kAnyState
  int to = 0;                                 // state index
  std::vector<AnimatorCondition> conditions;  // all must hold
  // Leave only once the source state's normalised time has reached this value (1 = its length).
  std::optional<float> exitTime;
  // Any-state transitions skip the state they already lead to unless this is set,
  // so a flag such as "Dead" enters its state once and stays there.
  bool canReenter = false;
};

class AnimatorController;

/// Outcome of a load: a controller, or a one-line message "<file>: <field path>: <problem>".
struct AnimatorControllerLoad {
  std::shared_ptr<const AnimatorController> controller;
  std::string error;

  explicit operator bool() const { return controller != nullptr; }
};

/// File format (one JSON object):
///   "parameters":  [{"name", "type": "bool"|"trigger"|"float"|"int", "default"?}]
///   "states":      [{"name", "length"? (s, default 1), "loop"? (default true), "speed"? (default 1)}]
///   "entry":       name of the state an animator starts in and returns to on Rebind
///   "transitions": [{"from": state name or "*" for any state, "to",
///                    "conditions"?: [{"param", "op"?, "value"?}], "exitTime"?, "canReenter"?}]
/// Condition ops: bool "true" (default) | "false"; trigger "set" (default);
/// float "greater" | "less"; int "greater" | "less" | "equals" | "notEqual". A transition
/// needs at least one condition or an exit time. Unknown fields are errors, so typos surface.
class AnimatorController {
 public:
  /// `name` is used in messages (usually the file name).
  static AnimatorControllerLoad FromText(std::string_view text, const std::string& name);
  /// Messages name the file by its file name, e.g. "enemy.controller.json: states[2].length: ...".
  static AnimatorControllerLoad FromFile(const std::filesystem::path& path);

  const std::string& Name() const { return mName; }
  std::span<const AnimatorParameter> Parameters() const { return mParameters; }
  std::span<const AnimatorState> States() const { return mStates; }
  std::span<const AnimatorTransition> Transitions() const { return mTransitions; }
  int EntryState() const { return mEntry; }

  /// Index of the parameter or state with that name, or -1.
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;

 private:
  friend class AnimatorControllerParser;

  std::string mName;
  std::vector<AnimatorParameter> mParameters;
  std::vector<AnimatorState> mStates;
  std::vector<AnimatorTransition> mTransitions;
  int mEntry = 0;
};

const char* ToString(AnimatorParameterType type);

}  // namespace engine
