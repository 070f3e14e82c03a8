// Reading the level table: every field checked with its place, the thing strings split into
// kind, element, position and overrides, and the catalogue checked for levels nobody can win.
#include "LevelTable.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>

#include "KindCatalogue.h"
#include "engine/core/JsonKind.h"

namespace levels {

namespace {

using nlohmann::json;

// Turns the text of a level table into a LevelTable, or throws TableError at the first thing that
// is wrong. Reader fetches and checks single fields, ParseThing and ParseLevel build the nested
// parts with it, and ParseLevelTable drives them from the top. A place text such as
// "levels[3].stages[0].things[2]" is passed down and extended at each step, so an error can say
// where it arose. CheckWinnable runs last, since it needs both the rewards and all levels, and it
// relies on the earlier checks for known kinds and for four rewards.
constexpr double kFarthest = 100000;             // units along the road
constexpr std::int64_t kHighestLevel = 1000000;  // as far as --level goes

// Holds the file name alone, so that every error reads "file: place: what". The getters share one
// pattern: an absent key gives the fallback or an error, while a key that is present must have the
// right type, so a null is refused rather than taken as absent.
class Reader {
 public:
  explicit Reader(std::string file) : mFile(std::move(file)) {}

  // Never returns, which is why callers can use a pointer, an optional or an iterator straight
  // after the check that calls it.
  [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
    throw TableError(mFile + ": " + place + ": " + what);
  }
  void Expect(bool ok, const json& got, const std::string& place, const std::string& what) const {
    if (!ok) Fail(place, "expected " + what + ", found " + engine::JsonKind(got));
  }
  // Refuses keys the table does not know: a typo must not pass as a default.
  void OnlyKeys(const json& o, const std::string& place, std::initializer_list<const char*> keys) const {
    // The list of allowed keys is put together in the same pass as the search, so the message can
    // show what would have been accepted.
    for (auto it = o.begin(); it != o.end(); ++it) {
      bool known = false;
      std::string list;
      for (const char* k : keys) {
        known = known || it.key() == k;
        list += std::string(list.empty() ? "" : ", ") + k;
      }
      if (!known) Fail(Join(place, it.key()), "no such key here (" + list + ")");
    }
  }
  // The top level has an empty place, so its keys are named without a leading dot: "base", but
  // "rewards[0].last".
  static std::string Join(const std::string& place, const std::string& key) {
    return place.empty() ? key : place + "." + key;
  }

  bool Bool(const json& o, const char* key, const std::string& place, bool fallback) const {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    Expect(it->is_boolean(), *it, Join(place, key), "true or false");
    return it->get<bool>();
  }
  // Distances along the road: a negative one would put a stage behind the one before it.
  float Distance(const json& o, const char* key, const std::string& place, float fallback) const {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    Expect(it->is_number(), *it, Join(place, key), "a number");
    const double d = it->get<double>();
    // Written as "not inside the range", so that a value that compares false with everything is
    // refused too.
    if (!(d >= 0 && d <= kFarthest))
      Fail(Join(place, key), "expected a distance from 0 to 100000, found " + it->dump());
    return static_cast<float>(d);
  }
  int Int(const json& o, const char* key, const std::string& place) const {
    auto it = o.find(key);
    if (it == o.end()) Fail(Join(place, key), "missing; expected a level number");
    Expect(it->is_number_integer(), *it, Join(place, key), "a level number");
    // The library keeps non-negative and negative whole numbers as different types. Read as
    // signed, 18446744073709551615 would come out as -1 and pass the range, so the unsigned case
    // is compared in its own type first. Both limits also fit an int, which the last line relies
    // on.
    if (it->is_number_unsigned() ? it->get<std::uint64_t>() > kHighestLevel
                                 : it->get<std::int64_t>() < -kHighestLevel || it->get<std::int64_t>() > kHighestLevel)
      Fail(Join(place, key), "expected a level number, found " + it->dump());
    return it->get<int>();
  }
  // A null fallback makes the key required; an empty text as fallback makes it optional.
  std::string Text(const json& o, const char* key, const std::string& place, const char* fallback) const {
    auto it = o.find(key);
    if (it == o.end()) {
      if (!fallback) Fail(Join(place, key), "missing; expected a text");
      return fallback;
    }
    Expect(it->is_string(), *it, Join(place, key), "a text");
    return it->get<std::string>();
  }
  // Returns a reference into the document, so the document must outlive its use.
  const json& List(const json& o, const char* key, const std::string& place) const {
    auto it = o.find(key);
    if (it == o.end()) Fail(Join(place, key), "missing; expected a list");
    Expect(it->is_array(), *it, Join(place, key), "a list");
    return *it;
  }

 private:
  std::string mFile;
};

std::optional<Element> ParseElement(const std::string& name) {
  // The order must follow the Element numbers, as the index is cast straight to one. The table
  // writes elements in small letters, while ElementName gives capitals for messages.
  static const char* names[] = {"earth", "air", "fire", "water", "electric"};
  for (int i = 0; i < kElements; ++i)
    if (name == names[i]) return static_cast<Element>(i);
  return std::nullopt;
}

std::optional<float> ParseFloat(const std::string& s) {
  std::istringstream in(s);
  float v = 0;
  // The whole text has to be the number: "12" runs to the end and passes, while "12x" stops at the
  // x and is refused, and so is an empty text.
  if (!(in >> v) || !in.eof()) return std::nullopt;
  return v;
}

const char* kThingForm = "\"kind[:element] x z [hp=N] [speed=N]\"";

// Reads one thing, for example "bender:fire 2 30 hp=5": kind bender, element FIRE, x 2, z 30 and
// health 5. An override that is not given stays unset in the Thing.
Thing ParseThing(const Reader& r, const json& j, const std::string& place) {
  r.Expect(j.is_string(), j, place, std::string("a text of the form ") + kThingForm);
  std::istringstream in(j.get<std::string>());
  std::vector<std::string> words;
  // Words are split at any run of white space, so extra spaces do no harm.
  for (std::string w; in >> w;) words.push_back(w);
  if (words.size() < 3)
    r.Fail(place, std::string("expected ") + kThingForm + ", found \"" + j.get<std::string>() + "\"");
  Thing t;
  t.place = place;
  const std::string& head = words[0];
  const auto colon = head.find(':');
  // Without a colon the position is npos, and substr then takes the whole word.
  t.kind = head.substr(0, colon);
  const Kind* kind = FindKind(t.kind);
  if (!kind) {
    std::string list;
    for (const Kind& k : Kinds()) list += (list.empty() ? "" : ", ") + k.name;
    r.Fail(place, "no kind named \"" + t.kind + "\" (" + list + ")");
  }
  // Checked both ways: an element on a kind that takes none is refused, and so is a kind that
  // needs one and has none. An unknown element name is reported first.
  if (colon != std::string::npos) {
    const std::string e = head.substr(colon + 1);
    t.element = ParseElement(e);
    if (!t.element) r.Fail(place, "no element named \"" + e + "\" (earth, air, fire, water, electric)");
    if (!kind->needsElement) r.Fail(place, "a " + t.kind + " takes no element");
  } else if (kind->needsElement) {
    r.Fail(place, "a " + t.kind + " needs an element, as in \"" + t.kind + ":fire\"");
  }
  if (t.kind == "singular" && t.element == Element::ELECTRIC)
    r.Fail(place, "a singular enemy shows a shape; electric has none (earth, air, fire, water)");
  const auto x = ParseFloat(words[1]), z = ParseFloat(words[2]);
  if (!x || !z)
    r.Fail(place,
           "expected the position x z as two numbers after the kind, found \"" + words[1] + " " + words[2] + "\"");
  if (std::fabs(*x) > kFarthest || std::fabs(*z) > kFarthest)
    r.Fail(place, "expected the position x z from -100000 to 100000, found \"" + words[1] + " " + words[2] + "\"");
  t.x = *x;
  t.z = *z;
  for (std::size_t i = 3; i < words.size(); ++i) {
    // A word without "=" becomes the key as a whole and has no value. "hp" alone therefore passes
    // the key check and is refused for its missing number, while "fast" is refused as an unknown
    // override.
    const auto eq = words[i].find('=');
    const std::string key = words[i].substr(0, eq);
    const auto value = eq == std::string::npos ? std::nullopt : ParseFloat(words[i].substr(eq + 1));
    if (key != "hp" && key != "speed") r.Fail(place, "no override \"" + words[i] + "\" (hp=N, speed=N)");
    if (!value || *value <= 0) r.Fail(place, "expected " + key + "= a positive number, found \"" + words[i] + "\"");
    if (*value > kFarthest) r.Fail(place, "expected " + key + "= at most 100000, found \"" + words[i] + "\"");
    // Traps and props take no overrides at all. If a key is given twice, the last value stands.
    if (kind->role != Role::Enemy && kind->role != Role::Boss) r.Fail(place, "a " + t.kind + " takes no " + key);
    (key == "hp" ? t.health : t.speed) = *value;
  }
  return t;
}

// Unknown keys are refused before anything is read, so a misspelt "fog" cannot quietly become the
// default. The "note" key is accepted but not read, which leaves room for remarks in the table.
Level ParseLevel(const Reader& r, const json& j, const std::string& place) {
  r.Expect(j.is_object(), j, place, "a level object");
  r.OnlyKeys(j, place, {"type", "fog", "jump", "end", "stages", "note"});
  Level level;
  level.place = place;
  level.type = r.Text(j, "type", place, "NORMAL");
  if (level.type != "NORMAL" && level.type != "BOSS" && level.type != "BIG_BOSS")
    r.Fail(Reader::Join(place, "type"), "expected NORMAL, BOSS or BIG_BOSS, found \"" + level.type + "\"");
  level.fog = r.Bool(j, "fog", place, true);
  level.jump = r.Bool(j, "jump", place, false);
  level.end = r.Distance(j, "end", place, 12);
  const json& stages = r.List(j, "stages", place);
  // The count is checked before the stages are parsed, so a wrong number is reported ahead of any
  // error inside them.
  if (stages.empty() || stages.size() > 4)
    r.Fail(Reader::Join(place, "stages"), "expected one to four stages, found " + std::to_string(stages.size()));
  for (std::size_t s = 0; s < stages.size(); ++s) {
    // Places count from 0 as the JSON lists do, unlike the shown level numbers in the winnable
    // check.
    const std::string sp = place + ".stages[" + std::to_string(s) + "]";
    const json& sj = stages[s];
    r.Expect(sj.is_object(), sj, sp, "a stage object");
    r.OnlyKeys(sj, sp, {"gap", "jump", "things"});
    Stage stage;
    // The default differs by position: 5 units for the first stage, 30 for each later one.
    stage.gap = r.Distance(sj, "gap", sp, s == 0 ? 5.0f : 30.0f);
    stage.jump = r.Bool(sj, "jump", sp, false);
    const json& things = r.List(sj, "things", sp);
    for (std::size_t t = 0; t < things.size(); ++t)
      stage.things.push_back(ParseThing(r, things[t], sp + ".things[" + std::to_string(t) + "]"));
    level.stages.push_back(std::move(stage));
  }
  bool hasBoss = false;
  // FindKind cannot give null here, since ParseThing has already refused unknown kinds.
  for (const Stage& s : level.stages)
    for (const Thing& t : s.things) hasBoss = hasBoss || FindKind(t.kind)->role == Role::Boss;
  if (level.type != "NORMAL" && !hasBoss)
    r.Fail(place, "a " + level.type + " level needs a boss (boss, iceboss, runner) in one of its stages");
  return level;
}

// Lists the elements of a set for a message, in number order, or "none" when it is empty.
std::string Names(std::bitset<kElements> set) {
  std::string s;
  for (int i = 0; i < kElements; ++i)
    if (set.test(i)) s += std::string(s.empty() ? "" : ", ") + ElementName(static_cast<Element>(i));
  return s.empty() ? "none" : s;
}

// Every enemy and trap must yield to an element the player may cast when it first plays the
// level: in a tutorial only the element taught, otherwise every element it owns.
void CheckWinnable(const Reader& r, const LevelTable& table) {
  for (std::size_t i = 0; i < table.levels.size(); ++i) {
    const int shown = static_cast<int>(i) + 1;
    const auto owned = OwnedAt(table.rewards, shown);
    // Outside a tutorial the player may cast everything owned at this point, as worked out from
    // the reward ranges.
    std::bitset<kElements> usable = owned;
    if (const auto taught = TutorialAt(shown)) {
      const int e = static_cast<int>(*taught);
      // The element taught has to be won before its own level. If level 6 teaches it, a reward
      // with last at 5 is in time, while one with last at 6 is refused.
      if (!owned.test(e)) {
        // Earth is always owned and never gets here, so the index is not the -1 that stands for
        // "no reward".
        const int item = RewardUnlocking(*taught);
        r.Fail("rewards[" + std::to_string(item) + "]",
               std::string("the level shown as ") + std::to_string(shown) + " teaches " + ElementName(*taught) +
                   ", so reward " + std::to_string(item) + " (" + ElementName(*taught) +
                   ") must end before it; it ends at " + std::to_string(table.rewards[item].last));
      }
      // In a tutorial the set shrinks to the one element taught, even if the player owns more.
      // This comes after the ownership check, which needs the full set.
      usable.reset();
      usable.set(e);
    }
    for (const Stage& s : table.levels[i].stages)
      for (const Thing& t : s.things) {
        const Kind& kind = *FindKind(t.kind);
        if (kind.role == Role::Prop) continue;
        // One common element is enough. A foe that only FIRE defeats, in a level that teaches AIR,
        // leaves nothing in common and is refused, even when the player already owns FIRE.
        if ((DefeatedBy(kind, t) & usable).none())
          r.Fail(t.place, "a " + t.kind + (t.element ? std::string(":") + ElementName(*t.element) : "") +
                              " yields only to " + Names(DefeatedBy(kind, t)) + ", but the level shown as " +
                              std::to_string(shown) + " lets the player cast " + Names(usable));
      }
  }
}

}  // namespace

// Capitals, for messages. The index is the element's number and is not checked, so the value must
// be one of the five.
const char* ElementName(Element e) {
  static const char* names[] = {"EARTH", "AIR", "FIRE", "WATER", "ELECTRIC"};
  return names[static_cast<int>(e)];
}

// Works from the top of the document down: base, rewards, palettes, levels, then the check across
// them. The first error throws, so a table that is returned has passed every check here.
LevelTable ParseLevelTable(const std::string& text, const std::string& file) {
  Reader r(file);
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {  // also a number past the double range
    r.Fail("(top)", std::string("not JSON: ") + e.what());
  }
  r.Expect(doc.is_object(), doc, "(top)", "an object");
  // "about" is accepted but not read, like the note of a level. The empty place makes the message
  // name the bare key.
  r.OnlyKeys(doc, "", {"about", "base", "rewards", "palettes", "levels"});
  LevelTable table;
  table.file = file;
  table.base = r.Text(doc, "base", "", nullptr);

  const json& rewards = r.List(doc, "rewards", "");
  // Exactly four, because CheckWinnable later uses a reward's index in this list without checking
  // it again.
  if (rewards.size() != 4)
    r.Fail("rewards", "expected four rewards (they unlock fire, air, water and electric), found " +
                          std::to_string(rewards.size()));
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    const std::string p = "rewards[" + std::to_string(i) + "]";
    r.Expect(rewards[i].is_object(), rewards[i], p, "a reward object");
    r.OnlyKeys(rewards[i], p, {"name", "icon", "start", "last"});
    // Values in braces are read from left to right, so a missing name is reported before a missing
    // start. The icon alone may be left out and is then an empty text.
    Reward w{r.Text(rewards[i], "name", p, nullptr), r.Text(rewards[i], "icon", p, ""), r.Int(rewards[i], "start", p),
             r.Int(rewards[i], "last", p)};
    if (w.start < 1) r.Fail(p + ".start", "expected a shown level number from 1");
    // With start at least 1 and last not before it, each reward covers at least one level. Ranges
    // of different rewards are not compared with each other.
    if (w.last < w.start) r.Fail(p + ".last", "expected a level at or after start " + std::to_string(w.start));
    table.rewards.push_back(w);
  }

  const json& palettes = r.List(doc, "palettes", "");
  if (palettes.size() < 4)
    r.Fail("palettes", "expected at least four sky palettes, found " + std::to_string(palettes.size()));
  for (std::size_t i = 0; i < palettes.size(); ++i) {
    const std::string p = "palettes[" + std::to_string(i) + "]";
    const json& pj = palettes[i];
    r.Expect(pj.is_array() && pj.size() >= 2 && pj.size() <= 4, pj, p, "a list of 2 to 4 colours, top first");
    std::vector<Colour> gradient;
    for (std::size_t c = 0; c < pj.size(); ++c) {
      // The place grows by one index per depth: "palettes[0][1][3]" is the fourth number of the
      // second colour in the first palette.
      const std::string cp = p + "[" + std::to_string(c) + "]";
      r.Expect(pj[c].is_array() && pj[c].size() == 4, pj[c], cp, "a colour [r, g, b, a]");
      Colour colour{};
      for (std::size_t k = 0; k < 4; ++k) {
        const std::string kp = cp + "[" + std::to_string(k) + "]";
        r.Expect(pj[c][k].is_number(), pj[c][k], kp, "a number from 0 to 1");
        const double v = pj[c][k].get<double>();
        // Both ends are allowed. The test is made on the double as read, before it is narrowed to
        // a float.
        if (!(v >= 0 && v <= 1)) r.Fail(kp, "expected a number from 0 to 1, found " + pj[c][k].dump());
        colour[k] = static_cast<float>(v);
      }
      gradient.push_back(colour);
    }
    table.palettes.push_back(std::move(gradient));
  }

  const json& levels = r.List(doc, "levels", "");
  // Tested before any level is parsed, so a table that is too short is reported as such and not by
  // an error in one of its levels.
  if (levels.size() < 20)
    r.Fail("levels", "expected at least 20 levels (the catalogue loops over its last 20), found " +
                         std::to_string(levels.size()));
  for (std::size_t i = 0; i < levels.size(); ++i)
    table.levels.push_back(ParseLevel(r, levels[i], "levels[" + std::to_string(i) + "]"));
  // Has to wait until every level is read, because it goes through the finished table and not the
  // JSON.
  CheckWinnable(r, table);
  return table;
}

}  // namespace levels
