// The level table tool: a table with a fault anywhere is refused with its file, place and what
// was expected; a good one expands into levels, stages and things where the table puts them.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "LevelTable.h"
#include "SceneExpansion.h"

namespace {

using nlohmann::json;

// Twenty one-stage levels of one melee enemy, a boss every fifth; the game's reward ranges.
json GoodTable() {
  // Twenty is the fewest levels the tool takes, so the row that erases one leaves 19 and trips the
  // count with no other change.
  json levels = json::array();
  for (int i = 0; i < 20; ++i) {
    // A nested brace list becomes an object only when each of its items is a pair that starts with
    // a text, otherwise an array. The extra pair of braces after "stages" therefore makes a list
    // holding one stage object, and dropping it would change the shape.
    json level = {{"stages", {{{"things", {"melee 0 18"}}}}}};
    // The indexes 4, 9, 14 and 19 match, which are the levels shown as 5, 10, 15 and 20. The row
    // for a boss level without a boss relies on index 4 being one of them.
    if (i % 5 == 4) level = {{"type", "BOSS"}, {"stages", {{{"things", {"boss 0 24 hp=40"}}}}}};
    levels.push_back(level);
  }
  // Two colours of four numbers each are the smallest palette accepted, so one colour fewer or one
  // number fewer is already a fault.
  json palette = {{0.1, 0.2, 0.3, 1}, {0.9, 0.9, 0.9, 1}};
  // Reward ranges count levels as shown, from 1, and their ends decide what the player may cast.
  // On the level shown as 4, FIRE ended at 2 but AIR ends only at 5, so the player has EARTH and
  // FIRE. AIR ending at 5 is also the latest that suits the air tutorial on the level shown as 6.
  // Rows below depend on these exact ends.
  return {{"base", "Base.json"},
          {"rewards",
           {{{"name", "FIRE"}, {"start", 1}, {"last", 2}},
            {{"name", "AIR"}, {"start", 3}, {"last", 5}},
            {{"name", "WATER"}, {"start", 6}, {"last", 10}},
            {{"name", "ELECTRIC"}, {"start", 11}, {"last", 20}}}},
          {"palettes", {palette, palette, palette, palette}},
          {"levels", levels}};
}

// The least scene that expansion accepts: both manager components and a root object whose id is
// "levels". The placement test finds things by this order, with the managers in objects[0] and the
// levels root in objects[1], so reordering it breaks those lookups.
const char* kBase = R"({"objects": [
  {"name": "Game", "components": [{"type": "RewardManager"}, {"type": "ColorPaletteManager"}]},
  {"name": "Levels", "id": "levels"}]})";

// Turns the outcome into one text, so accepted and refused tables are checked alike. Only
// TableError is caught: any other exception leaves the function and fails the test, which keeps a
// stray parser or type error from passing as a proper refusal.
std::string Refusal(const std::string& text) {
  try {
    levels::ParseLevelTable(text, "t.json");
  } catch (const levels::TableError& e) {
    return e.what();
  }
  return "(accepted)";
}

// Both indexes count from zero, so Things(t, 5) is the first stage of the level shown as 6. The
// result refers into `t`, so assigning to it or to one of its items edits the table itself.
json& Things(json& t, int level, int stage = 0) { return t["levels"][level]["stages"][stage]["things"]; }

// Each row spoils a fresh copy of the good table in one way, sends it through text as a real file
// would be, and looks for the row's message in the refusal.
TEST(LevelTableTest, BadTablesAreRefusedWithFileAndPlace) {
  struct Row {
    const char* what;
    std::function<void(json&)> edit;
    // Needs to be only a part of the refusal, so a row may leave out the file name or the tail of
    // a long list of kinds.
    const char* message;
  };
  // Places in brackets count from zero while "shown as" counts from one: levels[10] is the level
  // shown as 11. Some numbers sit at the edge of a type. 4294967297 is 2^32 + 1, which cut to 32
  // bits would pass as level 1. A float ends near 3.4e38, so 1e39 is refused as no number, while
  // 1e38 fits and is refused by the range of 100000.
  const std::vector<Row> rows = {
      {"a misspelt key", [](json& t) { t["levls"] = 1; }, "t.json: levls: no such key here"},
      {"too few levels", [](json& t) { t["levels"].erase(0); },
       "t.json: levels: expected at least 20 levels (the catalogue loops over its last 20), found 19"},
      {"a level type", [](json& t) { t["levels"][3]["type"] = "HUGE"; },
       "t.json: levels[3].type: expected NORMAL, BOSS or BIG_BOSS, found \"HUGE\""},
      {"a flag of the wrong type", [](json& t) { t["levels"][0]["fog"] = "yes"; },
       "t.json: levels[0].fog: expected true or false, found a text"},
      {"five stages",
       [](json& t) {
         // The level starts with one stage, so four copies make five, the first count over the
         // limit.
         for (int i = 0; i < 4; ++i) t["levels"][0]["stages"].push_back(t["levels"][0]["stages"][0]);
       },
       "t.json: levels[0].stages: expected one to four stages, found 5"},
      {"no stages", [](json& t) { t["levels"][1]["stages"] = json::array(); },
       "t.json: levels[1].stages: expected one to four stages, found 0"},
      {"a stage key", [](json& t) { t["levels"][2]["stages"][0]["jmup"] = true; },
       "t.json: levels[2].stages[0].jmup: no such key here (gap, jump, things)"},
      {"a thing that is not text", [](json& t) { Things(t, 0)[0] = 7; },
       "t.json: levels[0].stages[0].things[0]: expected a text of the form"},
      {"a thing without a position", [](json& t) { Things(t, 0)[0] = "melee 3"; },
       "t.json: levels[0].stages[0].things[0]: expected \"kind[:element] x z [hp=N] [speed=N]\", found \"melee 3\""},
      {"an unknown kind", [](json& t) { Things(t, 0)[0] = "goblin 0 18"; },
       "t.json: levels[0].stages[0].things[0]: no kind named \"goblin\" (melee, shield"},
      {"a position that is not numbers", [](json& t) { Things(t, 1)[0] = "melee left 18"; },
       "t.json: levels[1].stages[0].things[0]: expected the position x z as two numbers after the kind"},
      {"a bender without its element", [](json& t) { Things(t, 0)[0] = "bender 0 20"; },
       "things[0]: a bender needs an element, as in \"bender:fire\""},
      {"an element on a plain enemy", [](json& t) { Things(t, 0)[0] = "melee:fire 0 18"; },
       "things[0]: a melee takes no element"},
      {"an unknown element", [](json& t) { Things(t, 0)[0] = "bender:lava 0 18"; },
       "things[0]: no element named \"lava\""},
      {"a singular enemy of electric", [](json& t) { Things(t, 0)[0] = "singular:electric 0 18"; },
       "things[0]: a singular enemy shows a shape; electric has none"},
      {"an override on a trap", [](json& t) { Things(t, 2)[0] = "door 0 3.5 hp=20"; },
       "levels[2].stages[0].things[0]: a door takes no hp"},
      {"a misspelt override", [](json& t) { Things(t, 0)[0] = "melee 0 18 hp:20"; },
       "things[0]: no override \"hp:20\" (hp=N, speed=N)"},
      {"a health of zero", [](json& t) { Things(t, 0)[0] = "melee 0 18 hp=0"; },
       "things[0]: expected hp= a positive number, found \"hp=0\""},
      {"a boss level without a boss", [](json& t) { Things(t, 4)[0] = "melee 0 18"; },
       "t.json: levels[4]: a BOSS level needs a boss (boss, iceboss, runner) in one of its stages"},
      {"a reward range backwards", [](json& t) { t["rewards"][2]["last"] = 5; },
       "t.json: rewards[2].last: expected a level at or after start 6"},
      {"three rewards", [](json& t) { t["rewards"].erase(3); },
       "t.json: rewards: expected four rewards (they unlock fire, air, water and electric), found 3"},
      {"three palettes", [](json& t) { t["palettes"].erase(0); },
       "t.json: palettes: expected at least four sky palettes, found 3"},
      {"a colour of three numbers",
       [](json& t) {
         // One number short of r, g, b, a. The refusal names the kind of value it found, a list,
         // and not its length.
         t["palettes"][1][0] = {1, 1, 1};
       },
       "t.json: palettes[1][0]: expected a colour [r, g, b, a], found a list"},
      // The air tutorial runs on the level shown as 6: air must be won by then.
      {"air won too late for its tutorial", [](json& t) { t["rewards"][1]["last"] = 6; },
       "t.json: rewards[1]: the level shown as 6 teaches AIR, so reward 1 (AIR) must end before it; it ends at 6"},
      {"a tutorial stage its element cannot win", [](json& t) { Things(t, 5)[0] = "bender:earth 0 20"; },
       "t.json: levels[5].stages[0].things[0]: a bender:EARTH yields only to EARTH, but the level shown as 6 lets "
       "the player cast AIR"},
      {"water taught by a stage only fire beats", [](json& t) { Things(t, 10)[0] = "door 0 3.5"; },
       "levels[10].stages[0].things[0]: a door yields only to FIRE, but the level shown as 11 lets the player cast "
       "WATER"},
      {"an enemy of an element not yet owned", [](json& t) { Things(t, 3)[0] = "singular:water 0 18"; },
       "levels[3].stages[0].things[0]: a singular:WATER yields only to WATER, but the level shown as 4 lets the "
       "player cast EARTH, FIRE"},
      {"ice in the water tutorial", [](json& t) { Things(t, 10)[0] = "ice 0 18"; },
       "levels[10].stages[0].things[0]: a ice yields only to EARTH, AIR, FIRE, ELECTRIC"},
      {"the top not an object", [](json& t) { t = json::array(); }, "t.json: (top): expected an object, found a list"},
      {"no base", [](json& t) { t.erase("base"); }, "t.json: base: missing; expected a text"},
      {"a base of the wrong type", [](json& t) { t["base"] = 3; }, "t.json: base: expected a text, found an integer"},
      {"levels not a list", [](json& t) { t["levels"] = json::object(); },
       "t.json: levels: expected a list, found an object"},
      {"a level that is null", [](json& t) { t["levels"][7] = nullptr; },
       "t.json: levels[7]: expected a level object, found null"},
      {"a stage that is a list", [](json& t) { t["levels"][2]["stages"][0] = json::array(); },
       "t.json: levels[2].stages[0]: expected a stage object, found a list"},
      {"things not a list", [](json& t) { Things(t, 0) = "melee 0 18"; },
       "t.json: levels[0].stages[0].things: expected a list, found a text"},
      {"an end of a text", [](json& t) { t["levels"][0]["end"] = "far"; },
       "t.json: levels[0].end: expected a number, found a text"},
      {"an end a float cannot hold", [](json& t) { t["levels"][0]["end"] = 1e300; },
       "t.json: levels[0].end: expected a distance from 0 to 100000, found 1e+300"},
      {"a negative gap", [](json& t) { t["levels"][1]["stages"][0]["gap"] = -5; },
       "t.json: levels[1].stages[0].gap: expected a distance from 0 to 100000, found -5"},
      {"a start past 32 bits", [](json& t) { t["rewards"][0]["start"] = 4294967297; },
       "t.json: rewards[0].start: expected a level number, found 4294967297"},
      {"a start of a fraction", [](json& t) { t["rewards"][0]["start"] = 1.5; },
       "t.json: rewards[0].start: expected a level number, found a number"},
      {"a start of zero", [](json& t) { t["rewards"][0]["start"] = 0; },
       "t.json: rewards[0].start: expected a shown level number from 1"},
      {"a reward without a name", [](json& t) { t["rewards"][0].erase("name"); },
       "t.json: rewards[0].name: missing; expected a text"},
      {"five rewards", [](json& t) { t["rewards"].push_back(t["rewards"][3]); },
       "t.json: rewards: expected four rewards (they unlock fire, air, water and electric), found 5"},
      {"a colour past 1",
       [](json& t) {
         // The place reads palette, colour, component: the 2 is the second number of the second
         // colour in the third palette, hence [2][1][1].
         t["palettes"][2][1] = {0.5, 2, 0.5, 1};
       },
       "t.json: palettes[2][1][1]: expected a number from 0 to 1, found 2"},
      {"a colour of texts",
       [](json& t) {
         t["palettes"][2][1] = {"red", 0, 0, 1};
       },
       "t.json: palettes[2][1][0]: expected a number from 0 to 1, found a text"},
      {"a palette of one colour",
       [](json& t) {
         t["palettes"][0] = {{1, 1, 1, 1}};
       },
       "t.json: palettes[0]: expected a list of 2 to 4 colours, top first, found a list"},
      {"a position a float cannot hold", [](json& t) { Things(t, 0)[0] = "melee 0 1e39"; },
       "expected the position x z as two numbers after the kind, found \"0 1e39\""},
      {"a position past the road", [](json& t) { Things(t, 0)[0] = "melee 0 1e38"; },
       "things[0]: expected the position x z from -100000 to 100000, found \"0 1e38\""},
      {"a health past the range", [](json& t) { Things(t, 0)[0] = "melee 0 18 hp=3e38"; },
       "things[0]: expected hp= at most 100000, found \"hp=3e38\""},
      {"a position of nan", [](json& t) { Things(t, 0)[0] = "melee nan 18"; },
       "expected the position x z as two numbers after the kind, found \"nan 18\""},
      {"a speed of a text", [](json& t) { Things(t, 0)[0] = "melee 0 18 speed=fast"; },
       "expected speed= a positive number, found \"speed=fast\""},
  };
  // If the untouched table were refused, the rows would prove nothing about their own edits, so
  // the test stops here.
  ASSERT_EQ(Refusal(GoodTable().dump()), "(accepted)");
  for (const Row& row : rows) {
    // Built anew for each row, so one row's damage cannot cause or hide the next row's refusal.
    json t = GoodTable();
    row.edit(t);
    EXPECT_NE(Refusal(t.dump()).find(row.message), std::string::npos)
        << row.what << "\n  got: " << Refusal(t.dump()) << "\n  wanted: " << row.message;
  }
  // A cut-off text, an empty one, two with bytes that are not valid UTF-8, and a number too large
  // for a double. The JSON library reports the last as an out-of-range error instead of a syntax
  // error, yet it has to end in the same refusal.
  for (const char* text : {"{\"levels\": [", "", "\xff\xfe{}", "{\"about\": \"\xc3\x28\"}", "{\"levels\": [1e400]}"})
    EXPECT_NE(Refusal(text).find("t.json: (top): not JSON: "), std::string::npos) << Refusal(text);
  EXPECT_EQ(Refusal("\xEF\xBB\xBF" + GoodTable().dump()), "(accepted)") << "a byte-order mark is fine";
}

TEST(LevelTableTest, ABaseSceneWithoutItsPartsIsRefusedByName) {
  // Parsed once and outside the try block: the table is good, so whatever is refused below comes
  // from the base scene.
  const auto table = levels::ParseLevelTable(GoodTable().dump(), "t.json");
  // Each row pairs a base scene with a part of its refusal. Several malformed scenes also lack a
  // RewardManager, yet the malformed part is what they expect to be named, so expansion has to
  // check the scene's shape before it looks for missing parts.
  const std::pair<const char*, const char*> rows[] = {
      {R"({"objects": [{"name": "Game", "components": [{"type": "RewardManager"}, {"type": "ColorPaletteManager"}]}]})",
       "Base.json: objects: expected a root object with the id \"levels\""},
      {R"({"objects": [{"name": "Levels", "id": "levels"}]})",
       "Base.json: objects: expected a RewardManager component"},
      {"[1, 2", "Base.json: (top): not JSON"},
      {R"({"objects": [{"position": [1e400, 0, 0]}]})", "Base.json: (top): not JSON"},
      {R"({"objects": [1, {"id": "levels"}]})", "Base.json: objects[0]: expected a scene object"},
      {R"({"objects": [{"name": "Levels", "id": 7}]})", "Base.json: objects[0].id: expected a text"},
      {R"({"objects": [{"id": "levels"}, {"components": 5}]})", "Base.json: objects[1].components: expected a list"},
      {R"({"objects": [{"id": "levels"}, {"children": [{"components": [{"type": 3}]}]}]})",
       "Base.json: objects[1].children[0].components[0].type: expected a text"},
      {R"({"settings": [], "objects": [{"id": "levels"}]})", "Base.json: settings: expected an object"},
  };
  for (const auto& [base, message] : rows) {
    // Stays as it is when expansion throws nothing, so a base wrongly let through shows up as
    // "(accepted)" in the failure.
    std::string got = "(accepted)";
    try {
      levels::ExpandScene(table, base, "Base.json");
    } catch (const levels::TableError& e) {
      got = e.what();
    }
    EXPECT_NE(got.find(message), std::string::npos) << got;
  }
}

TEST(LevelTableTest, LevelsStagesAndThingsLandWhereTheTableSays) {
  json t = GoodTable();
  // Replaces the whole level, so every key not given here takes its default, such as the second
  // stage's gap and jump.
  t["levels"][0] = {{"fog", false},
                    {"jump", true},
                    {"end", 8},
                    {"stages",
                     {{{"gap", 4}, {"jump", true}, {"things", {"singular:earth -1.5 16 speed=1.2", "crate 3 6"}}},
                      {{"things", {"bender:water 0 20 hp=20"}}}}}};
  const auto table = levels::ParseLevelTable(t.dump(), "t.json");
  const json scene = json::parse(levels::ExpandScene(table, kBase, "Base.json"));
  const json& levelsRoot = scene["objects"][1];
  // The lookups below index a const value, where a missing item is undefined behaviour and not
  // null, so a wrong count has to stop the test first.
  ASSERT_EQ(levelsRoot["children"].size(), 20u);
  const json& level = levelsRoot["children"][0];
  EXPECT_EQ(level["name"], "Level 01");
  EXPECT_EQ(level["active"], false);
  EXPECT_EQ(level["components"][0]["UseGlobalFog"], false);
  EXPECT_EQ(level["components"][0]["StartWithJump"], true);
  const json& stage1 = level["children"][0];
  const json& stage2 = level["children"][1];
  const json& end = level["children"][2];
  // Gaps add up along z: the first stage stands at 4, the second at 4 + 30 = 34, and the end 8
  // further on at 42. Numbers compare by value, so 4 and 4.0 are equal here.
  EXPECT_EQ(stage1["position"], json({0, 0, 4}));
  EXPECT_EQ(stage2["position"], json({0, 0, 34}));  // the default gap after the first stage is 30
  EXPECT_EQ(end["position"], json({0, 0, 42}));
  EXPECT_EQ(stage1["components"][0]["JumpAtEnd"], true);
  EXPECT_EQ(stage2["components"][0]["JumpAtEnd"], false);
  // The level refers to its end object by id, so the two must carry the same one.
  EXPECT_EQ(level["components"][0]["mLevelEnd"], end["id"]);

  // A stage's things start at its child 2, in the table's order, which puts the crate at 3.
  const json& singular = stage1["children"][2];
  EXPECT_EQ(singular["prefab"], "EnemySingularEarth") << "the element's own colours";
  EXPECT_EQ(singular["name"], "EnemySingular 1 earth");
  // The table's x and z as written, with y at 0. The stage's own 4 is not added, since the thing
  // is a child of the stage.
  EXPECT_EQ(singular["position"], json({-1.5, 0, 16}));
  EXPECT_EQ(singular["rotation"], json({0, 180, 0}));  // facing the player
  // The whole object is compared, so an override the table did not give, here hp, must not appear.
  // The comparison is exact: 1.2 squeezed through a float would come back as about 1.20000005 and
  // fail.
  EXPECT_EQ(singular["set"], json({{"MeleeSingularAi", {{"ElementType", "EARTH"}, {"MovementSpeed", 1.2}}}}));
  EXPECT_FALSE(stage1["children"][3].contains("rotation"));
  EXPECT_EQ(stage2["children"][2]["set"], json({{"BenderAi", {{"ElementType", "WATER"}, {"Health", 20}}}}));
  EXPECT_EQ(stage2["children"][2]["prefab"], "EnemyBenderWater");

  const json& game = scene["objects"][0]["components"];
  // Start and last are copied as shown level numbers, 3 and 5, without a shift to zero-based
  // indexes.
  EXPECT_EQ(game[0]["RewardsItems"][1], json({{"Name", "AIR"}, {"StartLevel", 3}, {"RewardLevel", 5}}));
  EXPECT_EQ(game[1]["Palettes"].size(), 4u);
}

}  // namespace
