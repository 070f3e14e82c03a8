// The level tool's reach check on the shipped templates: a bender of every element must be able
// to hurt the player from where it stands, and a table whose benders cannot is refused by place.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "BenderReach.h"

namespace {

using nlohmann::json;

std::optional<std::string> ShippedTemplate(const std::string& name) {
  std::ifstream in(std::string(SIGIL_SOURCE_DIR) + "/assets/prefabs/" + name + ".json", std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A base scene whose element factory casts the player's templates for everyone, or gives the
// enemies their own fire, water and air.
std::string Base(bool enemyCasts) {
  json factory = {{"type", "FactoryElement"}, {"PrfEarth", "Earth"}, {"PrfFire", "Fire"},
                  {"PrfWater", "Water"},      {"PrfAir", "Air"},     {"PrfElectiric", "Electiric"}};
  if (enemyCasts)
    factory.update({{"PrfEnemyFire", "EnemyFire"}, {"PrfEnemyWater", "EnemyWater"}, {"PrfEnemyAir", "EnemyAir"}});
  return json{{"objects",
               {{{"name", "Game"}, {"components", {{{"type", "FactoryPlayer"}, {"PrfPlayer", "Player"}}, factory}}}}}}
      .dump();
}

levels::LevelTable OneBender(levels::Element element, float x, float z) {
  levels::LevelTable table;
  table.file = "t.json";
  levels::Level level;
  level.stages.push_back({5, false, {{"bender", element, x, z, {}, {}, "levels[0].stages[0].things[0]"}}});
  table.levels.push_back(level);
  return table;
}

std::string Refusal(const levels::LevelTable& table, const std::string& base) {
  try {
    levels::CheckBenderReach(table, base, "Base.json", ShippedTemplate);
  } catch (const levels::TableError& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(BenderReachTest, EveryElementABenderCastsMustCarryFromItsStandToThePlayer) {
  using levels::Element;
  struct Row {
    Element element;
    const char* withPlayerCasts;  // the refusal when enemies cast the player's own templates
  };
  const std::vector<Row> rows = {
      {Element::EARTH, "(accepted)"},  // a boulder flies until it lands
      {Element::ELECTRIC, "(accepted)"},
      {Element::FIRE,
       "t.json: levels[0].stages[0].things[0]: a bender:FIRE casts from 10.0 units out, but its cast "
       "(\"Fire\") carries only 6.2; it could never hurt the player"},
      {Element::WATER,
       "t.json: levels[0].stages[0].things[0]: a bender:WATER casts from 10.0 units out, but its "
       "cast (\"Water\") carries only 6.2; it could never hurt the player"},
      {Element::AIR,
       "t.json: levels[0].stages[0].things[0]: a bender:AIR casts from 10.0 units out, but its cast "
       "(\"Air\") carries only 6.2; it could never hurt the player"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(levels::ElementName(row.element));
    EXPECT_EQ(Refusal(OneBender(row.element, 0, 20), Base(false)), row.withPlayerCasts);
    EXPECT_EQ(Refusal(OneBender(row.element, 0, 20), Base(true)), "(accepted)");
    // Put down nearer than its range, it casts from there: a short cast can do.
    EXPECT_EQ(Refusal(OneBender(row.element, 3, 4), Base(false)), "(accepted)");
  }
}

TEST(BenderReachTest, ABaseThatCannotMakeTheCastIsRefusedByName) {
  EXPECT_EQ(Refusal(OneBender(levels::Element::FIRE, 0, 20), R"({"objects": []})"),
            "Base.json: no FactoryElement to make the benders' casts");
  std::string base = Base(true);
  base.replace(base.find("\"EnemyFire\""), 11, "\"NoSuchFire\"");
  EXPECT_EQ(Refusal(OneBender(levels::Element::FIRE, 0, 20), base),
            "Base.json: FactoryElement.PrfEnemyFire: the template \"NoSuchFire\" cannot be read");
}

}  // namespace
