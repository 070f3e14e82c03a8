// Loading animator controllers: what a good file becomes, and one line naming file and field
// for each way a hand-edited file goes wrong.
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A small valid controller; each bad case breaks one thing in it.
Json Base() {
  // The cases below reach into this by position: states 0 to 2 are Idle, Walk and Strike, and
  // parameters 0 to 2 are Walk, Attack and Pace. Reordering or inserting entries changes what each
  // case breaks and the index its message must give. Idle leaves out length and loop so that the
  // defaults can be checked.
  return Json::parse(R"({
    "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Attack", "type": "trigger"},
                   {"name": "Pace", "type": "float"}],
    "states": [{"name": "Idle"}, {"name": "Walk", "length": 1.2}, {"name": "Strike", "length": 0.5, "loop": false}],
    "entry": "Idle",
    "transitions": [
      {"from": "Idle", "to": "Walk", "conditions": [{"param": "Walk"}]},
      {"from": "*", "to": "Strike", "conditions": [{"param": "Attack"}]},
      {"from": "Strike", "to": "Idle", "exitTime": 1.0}
    ]})");
}

TEST(AnimatorControllerLoad, BaseFileLoadsWithDefaultsFilledIn) {
  const auto load = AnimatorController::FromText(Base().dump(), "base.json");
  // The result converts to true when a controller was made; otherwise its error holds the message.
  ASSERT_TRUE(load) << load.error;
  const AnimatorController& c = *load.controller;
  EXPECT_EQ(c.Name(), "base.json");
  ASSERT_EQ(c.States().size(), 3u);
  // Idle gives neither field: a state lasts one second and loops unless the file says otherwise.
  EXPECT_FLOAT_EQ(c.States()[0].length, 1.0f);
  EXPECT_TRUE(c.States()[0].loop);
  EXPECT_FALSE(c.States()[2].loop);
  // The entry is kept as an index into the states, not as a name.
  EXPECT_EQ(c.EntryState(), 0);
  ASSERT_EQ(c.Transitions().size(), 3u);
  // The "*" in the file becomes a marker value in place of a state's index.
  EXPECT_EQ(c.Transitions()[1].from, AnimatorTransition::kAnyState);
  // The condition has no "op"; for a trigger parameter that means waiting for the trigger to be
  // set.
  EXPECT_EQ(c.Transitions()[1].conditions[0].mode, AnimatorConditionMode::TriggerSet);
  EXPECT_EQ(c.Transitions()[2].exitTime, 1.0f);
  // An exit time alone is enough for a transition, so an empty condition list is valid here.
  EXPECT_TRUE(c.Transitions()[2].conditions.empty());
}

// One way to spoil the base file, with the message it must produce.
struct BadCase {
  const char* what;
  // Edits a fresh copy of the base in place, so cases cannot affect one another.
  std::function<void(Json&)> breakIt;
  // The whole message, compared for equality, so any change of wording in the loader has to be
  // made here too.
  const char* message;
};

TEST(AnimatorControllerLoad, BadFilesNameFileAndField) {
  const BadCase cases[] = {
      {"unknown target state", [](Json& j) { j["transitions"][0]["to"] = "Rnu"; },
       "bad.json: transitions[0].to: no state named \"Rnu\""},
      {"unknown source state", [](Json& j) { j["transitions"][2]["from"] = "Strik"; },
       "bad.json: transitions[2].from: no state named \"Strik\""},
      {"unknown entry", [](Json& j) { j["entry"] = "Nowhere"; }, "bad.json: entry: no state named \"Nowhere\""},
      {"missing entry", [](Json& j) { j.erase("entry"); }, "bad.json: entry: missing"},
      {"unknown parameter", [](Json& j) { j["transitions"][0]["conditions"][0]["param"] = "Wlak"; },
       "bad.json: transitions[0].conditions[0].param: no parameter named \"Wlak\""},
      {"length of wrong type", [](Json& j) { j["states"][1]["length"] = "long"; },
       "bad.json: states[1].length: expected a number, got \"long\""},
      {"negative length", [](Json& j) { j["states"][2]["length"] = -0.5; },
       "bad.json: states[2].length: must be greater than 0 seconds, got -0.5"},
      {"loop of wrong type", [](Json& j) { j["states"][0]["loop"] = 1; },
       "bad.json: states[0].loop: expected true or false, got 1"},
      {"misspelt field", [](Json& j) { j["states"][1]["lenght"] = 2; }, "bad.json: states[1].lenght: unknown field"},
      {"duplicate state", [](Json& j) { j["states"][2]["name"] = "Walk"; },
       "bad.json: states[2].name: a state named \"Walk\" already exists"},
      {"no states", [](Json& j) { j["states"] = Json::array(); }, "bad.json: states: needs at least one state"},
      {"unknown parameter type", [](Json& j) { j["parameters"][0]["type"] = "boolean"; },
       "bad.json: parameters[0].type: unknown type \"boolean\" (expected bool, trigger, float or int)"},
      {"default of wrong type", [](Json& j) { j["parameters"][2]["default"] = true; },
       "bad.json: parameters[2].default: expected a number, got true"},
      {"op not for a bool", [](Json& j) { j["transitions"][0]["conditions"][0]["op"] = "greater"; },
       "bad.json: transitions[0].conditions[0].op: \"greater\" does not apply to bool parameter \"Walk\" "
       "(use \"true\", \"false\")"},
      {"float condition without value",
       [](Json& j) {
         // Replaces the whole condition, since the old one tests the bool "Walk". A number
         // comparison such as "less" has nothing to compare with unless a value is given.
         j["transitions"][0]["conditions"][0] = {{"param", "Pace"}, {"op", "less"}};
       },
       "bad.json: transitions[0].conditions[0].value: missing"},
      {"transition that never waits", [](Json& j) { j["transitions"][2].erase("exitTime"); },
       "bad.json: transitions[2]: needs conditions or an exitTime"},
      {"negative exit time", [](Json& j) { j["transitions"][2]["exitTime"] = -1; },
       "bad.json: transitions[2].exitTime: must be 0 or more, got -1"},
      {"states not a list",
       [](Json& j) {
         // The JSON library turns a list of pairs that start with a string into an object, so this
         // is an object where an array belongs.
         j["states"] = {{"name", "Idle"}};
       },
       "bad.json: states: expected an array, got {\"name\":\"Idle\"}"},
      {"top level not an object",
       [](Json& j) {
         // An array at the top has no field to name, so the message goes straight from the file to
         // what was expected.
         j = Json::array({1, 2});
       },
       "bad.json: expected a JSON object at the top level, got [1,2]"},
      {"duplicate parameter", [](Json& j) { j["parameters"][1]["name"] = "Walk"; },
       "bad.json: parameters[1].name: a parameter named \"Walk\" already exists"},
      {"empty state name", [](Json& j) { j["states"][0]["name"] = ""; }, "bad.json: states[0].name: must not be empty"},
      {"a state named for any state", [](Json& j) { j["states"][0]["name"] = "*"; },
       "bad.json: states[0].name: \"*\" stands for any state and cannot name one"},
      {"state name of wrong type", [](Json& j) { j["states"][1]["name"] = nullptr; },
       "bad.json: states[1].name: expected a string, got null"},
      {"entry of wrong type", [](Json& j) { j["entry"] = 0; }, "bad.json: entry: expected a string, got 0"},
      {"transition to any state", [](Json& j) { j["transitions"][0]["to"] = "*"; },
       "bad.json: transitions[0].to: no state named \"*\""},
      {"parameters not a list", [](Json& j) { j["parameters"] = "Walk"; },
       "bad.json: parameters: expected an array, got \"Walk\""},
      {"a state that is not an object", [](Json& j) { j["states"][1] = "Walk"; },
       "bad.json: states[1]: expected an object, got \"Walk\""},
      {"value on a bool condition", [](Json& j) { j["transitions"][0]["conditions"][0]["value"] = 1; },
       "bad.json: transitions[0].conditions[0].value: not used by bool conditions"},
      {"a length a float cannot hold", [](Json& j) { j["states"][1]["length"] = 1e300; },
       "bad.json: states[1].length: expected a finite number, got 1e+300"},
      {"a speed a float cannot hold", [](Json& j) { j["states"][1]["speed"] = -1e300; },
       "bad.json: states[1].speed: expected a finite number, got -1e+300"},
      {"an int default past 32 bits",
       [](Json& j) {
         // 4294967297 is 2^32 + 1, which would wrap to 1 if cut down to 32 bits; it must be
         // refused instead. The base has three parameters, so the added one is at index 3.
         j["parameters"].push_back({{"name", "Hits"}, {"type", "int"}, {"default", 4294967297}});
       },
       "bad.json: parameters[3].default: expected a 32-bit integer, got 4294967297"},
      {"an int condition on a fraction",
       [](Json& j) {
         // The int parameter is declared first, so that the condition fails on its value and not
         // on an unknown name.
         j["parameters"].push_back({{"name", "Hits"}, {"type", "int"}});
         j["transitions"][0]["conditions"][0] = {{"param", "Hits"}, {"op", "equals"}, {"value", 1.5}};
       },
       "bad.json: transitions[0].conditions[0].value: expected an integer, got 1.5"},
  };
  for (const BadCase& c : cases) {
    // Adds the case's label to a failure, as all cases share the same checks.
    SCOPED_TRACE(c.what);
    Json j = Base();
    c.breakIt(j);
    // The edited JSON goes back to text, so each case passes through parsing as a file's contents
    // would.
    const auto load = AnimatorController::FromText(j.dump(), "bad.json");
    EXPECT_FALSE(load);
    EXPECT_EQ(load.error, c.message);
  }
}

TEST(AnimatorControllerLoad, TextThatIsNotJsonSaysWhere) {
  const auto load = AnimatorController::FromText("{\n  \"states\": [\n", "bad.json");
  EXPECT_FALSE(load);
  EXPECT_THAT(load.error, StartsWith("bad.json: not valid JSON: "));
  EXPECT_THAT(load.error, HasSubstr("line 3"));
}

TEST(AnimatorControllerLoad, TextThatCannotBeAControllerSaysWhat) {
  // A value nested far too deep for the message to print it whole.
  const std::string deep = std::string(R"({"states": [{"name": "Idle"}], "entry": )") + std::string(100000, '[') +
                           std::string(100000, ']') + "}";
  // Each text is paired with the start of its message; an empty message means the text must load.
  // The second row opens with a UTF-8 byte order mark, which is accepted. The third holds a byte
  // that is not valid UTF-8, and the fourth a number too large for a double; both are refused as
  // invalid JSON. The last is sound JSON whose entry has the wrong type, and its message must cut
  // the value short.
  const std::pair<std::string, std::string> rows[] = {
      {"", "bad.json: not valid JSON: "},
      {"\xEF\xBB\xBF{\"states\": [{\"name\": \"Idle\"}], \"entry\": \"Idle\"}", ""},
      {"{\"states\": [{\"name\": \"\xff\"}], \"entry\": \"Idle\"}", "bad.json: not valid JSON: "},
      {"{\"states\": [{\"name\": \"Idle\", \"length\": 11E1131}], \"entry\": \"Idle\"}", "bad.json: not valid JSON: "},
      {deep, "bad.json: entry: expected a string, got [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
  };
  for (const auto& [text, message] : rows) {
    const auto load = AnimatorController::FromText(text, "bad.json");
    if (message.empty()) {
      EXPECT_TRUE(load) << load.error;
    } else {
      EXPECT_FALSE(load);
      // Only the start is compared, because the JSON library's own explanation follows it in some
      // rows.
      EXPECT_THAT(load.error, StartsWith(message));
    }
  }
}

TEST(AnimatorControllerLoad, MissingFileIsAMessage) {
  // A file that cannot be opened comes back as an error in the result, like bad contents, and not
  // as an exception.
  const auto load = AnimatorController::FromFile("/nonexistent/enemy.controller.json");
  EXPECT_FALSE(load);
  // The message begins with the file's name alone, without its folder.
  EXPECT_THAT(load.error, StartsWith("enemy.controller.json: cannot open"));
}

}  // namespace
}  // namespace engine
