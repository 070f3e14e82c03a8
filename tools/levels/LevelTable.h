// The level table: a short, hand-edited description of the level catalogue, the rewards and the
// sky palettes, read from JSON with a message naming the file and place of anything wrong.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace levels {

// What a bad table is refused with: "<file>: <place>: <what was expected>".
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Element { EARTH, AIR, FIRE, WATER, ELECTRIC };
inline constexpr int kElements = 5;
const char* ElementName(Element e);  // "EARTH", as the scene spells it

// One enemy, trap or prop of a stage, local to the stage's stand (x right, z ahead).
struct Thing {
  std::string kind;  // a name of the kind catalogue ("melee", "bender", "door", …)
  std::optional<Element> element;
  float x = 0, z = 0;
  std::optional<float> health, speed;
  std::string place;  // where it stands in the table, for later messages
};

struct Stage {
  float gap = 0;      // distance from the previous stand (the first: from the level's start)
  bool jump = false;  // the move on from this stage is a jump
  std::vector<Thing> things;
};

struct Level {
  std::string type = "NORMAL";  // NORMAL, BOSS or BIG_BOSS
  bool fog = true;
  bool jump = false;  // the player reaches the first stand with a jump
  float end = 12;     // from the last stand to the level end
  std::vector<Stage> stages;
  std::string place;
};

struct Reward {
  std::string name, icon;
  int start = 1, last = 1;  // shown level numbers, both ends included
};

using Colour = std::array<float, 4>;

struct LevelTable {
  std::string file;  // as given, for messages
  std::string base;  // the scene file the levels are poured into, relative to the table
  std::vector<Reward> rewards;
  std::vector<std::vector<Colour>> palettes;  // sky gradients, top first
  std::vector<Level> levels;
};

// Reads and checks a table; throws TableError. `file` names it in messages.
LevelTable ParseLevelTable(const std::string& text, const std::string& file);

}  // namespace levels
