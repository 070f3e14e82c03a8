// Reads an animator controller file and checks it whole, so a bad file fails at load with
// its field path instead of misbehaving in play. Leans on nlohmann/json.
#include "engine/anim/AnimatorController.h"
#include "engine/services/FileText.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// Thrown inside the parser only; FromText turns it into the one-line message.
struct LoadError {
  // Empty when the problem is with the top-level value itself; FromText then leaves the path out
  // of the message.
  std::string path;
  std::string problem;
};

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Whether a value nests more than `levels` deep, looking no deeper than that.
bool DeeperThan(const Json& value, int levels) {
  if (!value.is_structured()) return false;
  // A container met with no levels left counts as too deep, even an empty one. With levels = 1,
  // [[1]] is deeper because the inner array arrives here with 0, while [1] is not.
  if (levels == 0) return true;
  for (const Json& child : value)
    if (DeeperThan(child, levels - 1)) return true;
  return false;
}

// The offending value as written, cut short so a huge array does not swamp the message. A
// deeply nested one shows only its opening: printing it whole would recurse as deep as it goes.
std::string Shown(const Json& value) {
  std::string text;
  if (DeeperThan(value, 16)) {
    // Follows only the first child of each container, in a loop rather than by recursion, and
    // stops once there is enough text to cut. Forty-one nested arrays give 41 opening brackets,
    // shown as 37 of them and "...".
    for (const Json* v = &value; text.size() <= 40 && v->is_structured() && !v->empty();) {
      if (v->is_array()) {
        text += '[';
        v = &v->front();
      } else {
        // Going through Json and dump() gives the key its quotes and escapes, as it would appear
        // in a file.
        text += "{" + Json(v->begin().key()).dump() + ":";
        v = &v->begin().value();
      }
    }
  } else {
    text = value.dump();
  }
  // 37 characters plus the three dots make 40, so a shortened value is never longer than one shown
  // whole.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Expects a non-empty path; with an empty one the result would start with a dot. Parser code that
// may be at the top level uses Join instead.
std::string Field(const std::string& path, std::string_view key) { return path + "." + std::string(key); }
std::string Item(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

}  // namespace

// Friend of AnimatorController so it can fill the private lists.
class AnimatorControllerParser {
 public:
  explicit AnimatorControllerParser(AnimatorController& out) : mOut(out) {}

  // The order matters, because names are turned into indices as they are read: conditions look up
  // parameters, and the entry and the transitions look up states. "states" and "entry" are
  // required, while "parameters" and "transitions" may be left out.
  void Parse(const Json& root) {
    if (!root.is_object()) throw LoadError{"", "expected a JSON object at the top level, got " + Shown(root)};
    OnlyKnown(root, "", {"parameters", "states", "entry", "transitions"});
    if (root.contains("parameters")) ParseParameters(Array(root, "", "parameters"));
    ParseStates(Array(root, "", "states"));
    mOut.mEntry = StateByName(String(root, "", "entry"), "entry");
    if (root.contains("transitions")) ParseTransitions(Array(root, "", "transitions"));
  }

 private:
  // [SECTION] field readers: each names the field it was asked for when it fails.

  static const Json& Get(const Json& object, const std::string& path, std::string_view key) {
    // The returned reference points into the parsed document, which FromText keeps alive for the
    // whole parse.
    auto it = object.find(key);
    if (it == object.end()) throw LoadError{Join(path, key), "missing"};
    return *it;
  }

  // Join("", "entry") gives "entry", and Join("states[0]", "name") gives "states[0].name".
  static std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : Field(path, key);
  }

  // Called before an object's optional fields are read. Without it a misspelt "exittime" would
  // silently leave the transition with no exit time; with it the load fails at
  // "transitions[0].exittime".
  static void OnlyKnown(const Json& object, const std::string& path, std::initializer_list<std::string_view> keys) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool known = false;
      for (std::string_view k : keys) known = known || it.key() == k;
      if (!known) throw LoadError{Join(path, it.key()), "unknown field"};
    }
  }

  static const Json& Array(const Json& object, const std::string& path, std::string_view key) {
    const Json& v = Get(object, path, key);
    if (!v.is_array()) throw LoadError{Join(path, key), "expected an array, got " + Shown(v)};
    return v;
  }

  static const Json& Object(const Json& v, const std::string& path) {
    if (!v.is_object()) throw LoadError{path, "expected an object, got " + Shown(v)};
    return v;
  }

  static std::string String(const Json& object, const std::string& path, std::string_view key) {
    const Json& v = Get(object, path, key);
    if (!v.is_string()) throw LoadError{Join(path, key), "expected a string, got " + Shown(v)};
    return v.get<std::string>();
  }

  static float Number(const Json& v, const std::string& path) {
    if (!v.is_number()) throw LoadError{path, "expected a number, got " + Shown(v)};
    const double d = v.get<double>();
    // The range is checked while the value is still a double, since converting one beyond the
    // float range is undefined. 1e39 is a finite double but is refused here, as the largest float
    // is about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
      throw LoadError{path, "expected a finite number, got " + Shown(v)};
    return static_cast<float>(d);
  }

  static int Integer(const Json& v, const std::string& path) {
    // The library keeps 3 and 3.0 as different kinds of number, so 3.0 is refused here although
    // its value is whole.
    if (!v.is_number_integer()) throw LoadError{path, "expected an integer, got " + Shown(v)};
    // Unsigned values are compared as unsigned. Read as a signed 64-bit number,
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                               : v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                     v.get<std::int64_t>() > std::numeric_limits<int>::max())
      throw LoadError{path, "expected a 32-bit integer, got " + Shown(v)};
    return v.get<int>();
  }

  static bool Boolean(const Json& v, const std::string& path) {
    if (!v.is_boolean()) throw LoadError{path, "expected true or false, got " + Shown(v)};
    return v.get<bool>();
  }

  // [SECTION] parameters, states, transitions

  void ParseParameters(const Json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string path = Item("parameters", i);
      const Json& p = Object(list[i], path);
      OnlyKnown(p, path, {"name", "type", "default"});
      AnimatorParameter param;
      param.name = Name(p, path);
      // Searches the parameters stored so far, so the later of two equal names is the one
      // reported.
      if (mOut.FindParameter(param.name) >= 0)
        throw LoadError{Field(path, "name"), "a parameter named " + Quote(param.name) + " already exists"};
      const std::string type = String(p, path, "type");
      if (type == "bool")
        param.type = AnimatorParameterType::Bool;
      else if (type == "trigger")
        param.type = AnimatorParameterType::Trigger;
      else if (type == "float")
        param.type = AnimatorParameterType::Float;
      else if (type == "int")
        param.type = AnimatorParameterType::Int;
      else
        throw LoadError{Field(path, "type"), "unknown type " + Quote(type) + " (expected bool, trigger, float or int)"};
      // The type has to be known first, since it picks the reader: 1.5 is a fine default for a
      // float and an error for an int. Without a default the parameter keeps the initial values of
      // AnimatorParameter.
      if (auto d = p.find("default"); d != p.end()) {
        const std::string dpath = Field(path, "default");
        switch (param.type) {
          case AnimatorParameterType::Bool:
          case AnimatorParameterType::Trigger:
            // A trigger shares the bool slot, so a default of true makes it start out pending
            // after each Rebind.
            param.defaultBool = Boolean(*d, dpath);
            break;
          case AnimatorParameterType::Float:
            param.defaultFloat = Number(*d, dpath);
            break;
          case AnimatorParameterType::Int:
            param.defaultInt = Integer(*d, dpath);
            break;
        }
      }
      // The position in this list is the parameter's index, which conditions store and which the
      // state machine uses for its own values.
      mOut.mParameters.push_back(std::move(param));
    }
  }

  void ParseStates(const Json& list) {
    // Reported as a problem with the list; otherwise the entry lookup would fail with a less
    // helpful "no state named".
    if (list.empty()) throw LoadError{"states", "needs at least one state"};
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string path = Item("states", i);
      const Json& s = Object(list[i], path);
      OnlyKnown(s, path, {"name", "length", "loop", "speed"});
      AnimatorState state;
      state.name = Name(s, path);
      // The name is reserved because ParseTransitions reads "*" in "from" as any state before it
      // looks up names; a state called that could never be named there.
      if (state.name == "*") throw LoadError{Field(path, "name"), "\"*\" stands for any state and cannot name one"};
      if (mOut.FindState(state.name) >= 0)
        throw LoadError{Field(path, "name"), "a state named " + Quote(state.name) + " already exists"};
      if (auto v = s.find("length"); v != s.end()) {
        state.length = Number(*v, Field(path, "length"));
        // NormalizedTime divides by the length, so zero must not get through. The test runs on the
        // float, so a tiny positive number that rounds to 0 as a float, such as 1e-50, is refused
        // too.
        if (!(state.length > 0.0f))
          throw LoadError{Field(path, "length"), "must be greater than 0 seconds, got " + Shown(*v)};
      }
      if (auto v = s.find("loop"); v != s.end()) state.loop = Boolean(*v, Field(path, "loop"));
      if (auto v = s.find("speed"); v != s.end()) {
        state.speed = Number(*v, Field(path, "speed"));
        // Zero is allowed and holds the state's time still. Its transitions are still checked on
        // each step, so one that waits only on conditions can leave it.
        if (state.speed < 0.0f) throw LoadError{Field(path, "speed"), "must be 0 or more, got " + Shown(*v)};
      }
      mOut.mStates.push_back(std::move(state));
    }
  }

  void ParseTransitions(const Json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string path = Item("transitions", i);
      const Json& t = Object(list[i], path);
      OnlyKnown(t, path, {"from", "to", "conditions", "exitTime", "canReenter"});
      AnimatorTransition tr;
      const std::string from = String(t, path, "from");
      tr.from = from == "*" ? AnimatorTransition::kAnyState : StateByName(from, Field(path, "from"));
      // "*" has no special meaning as a target: it goes through the name lookup and fails there.
      tr.to = StateByName(String(t, path, "to"), Field(path, "to"));
      if (auto c = t.find("conditions"); c != t.end()) {
        const std::string cpath = Field(path, "conditions");
        if (!c->is_array()) throw LoadError{cpath, "expected an array, got " + Shown(*c)};
        // All the conditions of a transition must hold together for it to be taken. An empty list
        // is accepted here, but then an exitTime is needed below.
        for (size_t k = 0; k < c->size(); ++k) tr.conditions.push_back(Condition((*c)[k], Item(cpath, k)));
      }
      if (auto e = t.find("exitTime"); e != t.end()) {
        tr.exitTime = Number(*e, Field(path, "exitTime"));
        // The exit time counts state lengths, not seconds: 0.9 on a state 2 seconds long is
        // reached after 1.8 seconds of state time. Values above 1 are allowed and wait past the
        // first full length.
        if (*tr.exitTime < 0.0f) throw LoadError{Field(path, "exitTime"), "must be 0 or more, got " + Shown(*e)};
      }
      if (auto r = t.find("canReenter"); r != t.end()) tr.canReenter = Boolean(*r, Field(path, "canReenter"));
      // With nothing to wait for, the transition would fire on every step it is checked.
      if (tr.conditions.empty() && !tr.exitTime) throw LoadError{path, "needs conditions or an exitTime"};
      // File order is kept because it sets priority: Step takes the first transition that can fire
      // within its group.
      mOut.mTransitions.push_back(std::move(tr));
    }
  }

  // Resolves the parameter name to an index and checks op and value against its type, so the state
  // machine can evaluate the condition without looking up names or checking types again.
  AnimatorCondition Condition(const Json& v, const std::string& path) {
    const Json& c = Object(v, path);
    OnlyKnown(c, path, {"param", "op", "value"});
    const std::string name = String(c, path, "param");
    AnimatorCondition cond;
    cond.parameter = mOut.FindParameter(name);
    if (cond.parameter < 0) throw LoadError{Field(path, "param"), "no parameter named " + Quote(name)};
    const AnimatorParameter& param = mOut.mParameters[static_cast<size_t>(cond.parameter)];

    // Which ops each parameter type accepts; the first listed is the default for bool and trigger.
    using Mode = AnimatorConditionMode;
    struct OpName {
      const char* name;
      Mode mode;
    };
    // These tables are static so that the span below can refer to them without copying.
    static constexpr OpName kBoolOps[] = {{"true", Mode::IsTrue}, {"false", Mode::IsFalse}};
    static constexpr OpName kTriggerOps[] = {{"set", Mode::TriggerSet}};
    static constexpr OpName kFloatOps[] = {{"greater", Mode::Greater}, {"less", Mode::Less}};
    static constexpr OpName kIntOps[] = {
        {"greater", Mode::Greater}, {"less", Mode::Less}, {"equals", Mode::Equals}, {"notEqual", Mode::NotEqual}};
    std::span<const OpName> ops;
    switch (param.type) {
      case AnimatorParameterType::Bool:
        ops = kBoolOps;
        break;
      case AnimatorParameterType::Trigger:
        ops = kTriggerOps;
        break;
      case AnimatorParameterType::Float:
        ops = kFloatOps;
        break;
      case AnimatorParameterType::Int:
        ops = kIntOps;
        break;
    }
    const bool needsValue = param.type == AnimatorParameterType::Float || param.type == AnimatorParameterType::Int;

    std::string op;
    // A bool falls back to "true" and a trigger to "set". For numbers there is no fallback, so a
    // missing op is an error that names the parameter and its type.
    if (c.contains("op"))
      op = String(c, path, "op");
    else if (!needsValue)
      op = ops[0].name;
    else
      throw LoadError{Field(path, "op"),
                      std::string("missing (") + ToString(param.type) + " parameter " + Quote(name) + ")"};

    bool matched = false;
    std::string allowed;
    for (const OpName& o : ops) {
      if (op == o.name) {
        cond.mode = o.mode;
        matched = true;
      }
      // Collected for the error message only. For an int parameter it reads "greater", "less",
      // "equals", "notEqual", each in quotes.
      allowed += (allowed.empty() ? "" : ", ") + Quote(o.name);
    }
    if (!matched)
      throw LoadError{Field(path, "op"), Quote(op) + " does not apply to " + ToString(param.type) + " parameter " +
                                             Quote(name) + " (use " + allowed + ")"};

    const std::string vpath = Field(path, "value");
    if (needsValue) {
      const Json& value = Get(c, path, "value");
      // Kept as a double so that an int such as 16777217 stays exact. A float threshold is first
      // rounded to float by Number, just like the value it is compared with: otherwise a parameter
      // set to 0.1f would count as greater than 0.1.
      cond.threshold = param.type == AnimatorParameterType::Int ? static_cast<double>(Integer(value, vpath))
                                                                : static_cast<double>(Number(value, vpath));
    } else if (c.contains("value")) {
      // A value on a bool or trigger condition is refused rather than ignored, because it would
      // have no effect: {"value": false} does not turn the test round, only the op "false" does.
      throw LoadError{vpath, std::string("not used by ") + ToString(param.type) + " conditions"};
    }
    return cond;
  }

  std::string Name(const Json& object, const std::string& path) {
    std::string name = String(object, path, "name");
    if (name.empty()) throw LoadError{Field(path, "name"), "must not be empty"};
    return name;
  }

  // Usable only once ParseStates has filled the list, which is why the entry and the transitions
  // are read after it.
  int StateByName(const std::string& name, const std::string& path) const {
    const int index = mOut.FindState(name);
    if (index < 0) throw LoadError{path, "no state named " + Quote(name)};
    return index;
  }

  AnimatorController& mOut;
};

// Gives either a complete controller or a null one with a one-line error. On failure the
// half-filled controller is dropped with the local shared_ptr, so callers never see it.
AnimatorControllerLoad AnimatorController::FromText(std::string_view text, const std::string& name) {
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // Broken text, or a number past the double range (the library's out_of_range, not a parse
    // error). Drop the library's "[json.exception.parse_error.101] " tag; keep line and column.
    std::string what = e.what();
    if (auto close = what.find("] "); what.rfind("[json.", 0) == 0 && close != std::string::npos)
      what = what.substr(close + 2);
    return {nullptr, name + ": not valid JSON: " + what};
  }

  auto controller = std::make_shared<AnimatorController>();
  // The state machine puts this name in its log lines, so a bad parameter call can be traced to
  // its controller.
  controller->mName = name;
  try {
    AnimatorControllerParser(*controller).Parse(root);
  } catch (const LoadError& e) {
    // The parts join into one line, for example "enemy.json: states[1].speed: must be 0 or more,
    // got -1".
    return {nullptr, name + ": " + (e.path.empty() ? "" : e.path + ": ") + e.problem};
  } catch (const Json::exception& e) {
    // A number out of the int range and the like: still a message, never a crash.
    return {nullptr, name + ": " + e.what()};
  }
  return {std::move(controller), {}};
}

AnimatorControllerLoad AnimatorController::FromFile(const std::filesystem::path& path) {
  // Only the last part of the path becomes the controller's name and starts the messages; the open
  // and read errors add the full path.
  const std::string name = path.filename().string();
  bool opened = false;
  const auto text = ReadFileText(path, opened);
  if (!text) {
    // The flag set by ReadFileText helps tell the causes apart, so that each gets its own message.
    switch (WhyUnread(path, opened)) {
      case UnreadFile::Folder:
        return {nullptr, name + ": a folder, not a controller file"};
      case UnreadFile::Missing:
        return {nullptr, name + ": cannot open " + path.string()};
      case UnreadFile::Unreadable:
        return {nullptr, name + ": cannot read " + path.string()};
    }
  }
  return FromText(*text, name);
}

// A linear search for an exact, case-sensitive match. The parser calls it while the list is still
// growing, to find duplicates, and the state machine calls it for each get or set by name.
int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < mParameters.size(); ++i)
    if (mParameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < mStates.size(); ++i)
    if (mStates[i].name == name) return static_cast<int>(i);
  return -1;
}

// These are the same words the file format accepts for "type", so messages use the author's own
// terms. Keep them in step with ParseParameters.
const char* ToString(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
  }
  return "?";
}

}  // namespace engine
