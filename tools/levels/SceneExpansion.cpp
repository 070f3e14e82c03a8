// Level, stage, marker and thing objects from the table, placed along +z from the world origin
// where the player starts; enemies face the player. Printed one scene object per line.
#include "SceneExpansion.h"

#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "KindCatalogue.h"

namespace levels {

namespace {

using ojson = nlohmann::ordered_json;

// Table numbers are typed by hand with a decimal or two; print them back the same way.
ojson Num(float v) {
  // Works in double because 0.1f widens to about 0.1000000015: times 1000, rounded and divided
  // again, it is 100 / 1000, which prints as 0.1. Digits past the third decimal are lost.
  const double rounded = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
  // Whole numbers are stored as integers so that 12 prints as 12 and not 12.0; a tiny negative
  // such as -0.0002 also ends up as plain 0 here.
  if (rounded == std::floor(rounded)) return static_cast<long long>(rounded);
  return rounded;
}
ojson Vec(float x, float y, float z) { return ojson::array({Num(x), Num(y), Num(z)}); }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A kind that takes an element has a template of each element's colours: "EnemyBenderFire".
std::string PrefabOf(const Kind& kind, const Thing& t) {
  // An element on a kind that doesn't need one leaves the prefab plain, though ThingObject still
  // puts it in the name and in ElementType.
  if (!kind.needsElement || !t.element) return kind.prefab;
  std::string element = Lower(ElementName(*t.element));
  element[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(element[0])));
  return kind.prefab + element;
}

ojson ThingObject(const Thing& t, int number) {
  // t.kind must already be a name in the kind catalogue, since the result is dereferenced at once.
  const Kind& kind = *FindKind(t.kind);
  std::string name = kind.prefab + " " + std::to_string(number);
  if (t.element) name += " " + Lower(ElementName(*t.element));
  ojson o = {{"prefab", PrefabOf(kind, t)}, {"name", name}, {"position", Vec(t.x, 0, t.z)}};
  // Half a turn about y points down -z, back towards the start; other roles get no rotation key.
  if (kind.role == Role::Enemy || kind.role == Role::Boss) o["rotation"] = Vec(0, 180, 0);
  // Gathers only the values the table gives. With no element, health or speed it stays empty and
  // the object gets no "set" key at all.
  ojson set = ojson::object();
  if (t.element) set["ElementType"] = ElementName(*t.element);
  if (t.health) set["Health"] = Num(*t.health);
  if (t.speed) set["MovementSpeed"] = Num(*t.speed);
  if (!set.empty()) o["set"] = {{kind.component, set}};
  return o;
}

// Ids are built from the one-based position: index 0 gives L1, its second stage L1s2, and that
// stage's signs L1s2stand and L1s2out. Components refer to other objects by these ids, so an id
// and the references to it have to change together.
ojson LevelObject(const Level& level, int index) {
  const std::string id = "L" + std::to_string(index + 1);
  ojson children = ojson::array();
  float z = 0;
  for (std::size_t s = 0; s < level.stages.size(); ++s) {
    const Stage& stage = level.stages[s];
    // Gaps add up: gaps of 5, 10 and 8 put the stages at z 5, 15 and 23, and an end of 12 then
    // puts LevelEnd at 35. Things keep positions local to their stage.
    z += stage.gap;
    const std::string sid = id + "s" + std::to_string(s + 1);
    ojson stageChildren = ojson::array({ojson{{"name", "StandSign"}, {"id", sid + "stand"}},
                                        ojson{{"name", "OutSign"}, {"id", sid + "out"}, {"position", Vec(0, 0, 2)}}});
    for (std::size_t t = 0; t < stage.things.size(); ++t)
      stageChildren.push_back(ThingObject(stage.things[t], static_cast<int>(t) + 1));
    children.push_back({{"name", "Stage " + std::to_string(s + 1)},
                        {"id", sid},
                        {"position", Vec(0, 0, z)},
                        {"components", ojson::array({ojson{{"type", "StageController"},
                                                           {"StandSign", sid + "stand"},
                                                           {"OutSign", sid + "out"},
                                                           {"JumpAtEnd", stage.jump}}})},
                        {"children", stageChildren}});
  }
  children.push_back({{"name", "LevelEnd"},
                      {"id", id + "end"},
                      {"position", Vec(0, 0, z + level.end)},
                      {"components", ojson::array({ojson{{"type", "LevelEnd"}, {"StandSign", id + "endsign"}}})},
                      {"children", ojson::array({ojson{{"name", "EndSign"}, {"id", id + "endsign"}}})}});
  const std::string number = std::to_string(index + 1);
  // The name is padded to two digits (Level 01, Level 10) while the id is not. The level is
  // written as inactive.
  return {{"name", "Level " + std::string(number.size() < 2 ? "0" : "") + number},
          {"id", id},
          {"active", false},
          {"components", ojson::array({ojson{{"type", "LevelManager"},
                                             {"mLevelEnd", id + "end"},
                                             {"LevelType", level.type},
                                             {"StartWithJump", level.jump},
                                             {"UseGlobalFog", level.fog}}})},
          {"children", children}};
}

// One scene object per line, its children below it, indented by depth.
// An object of many components (the managers) lists one component per line.
std::string Head(const ojson& o, const std::string& pad) {
  // Returns the object's text without its closing brace, so PrintObject can either close it or add
  // the children first.
  auto components = o.find("components");
  if (components == o.end() || components->size() <= 3) {
    std::string text = o.dump();
    text.pop_back();
    return text;
  }
  ojson rest = o;
  rest.erase("components");
  std::string text = rest.dump();
  text.pop_back();
  // The comma is needed only when other keys come before; without them the text is just the
  // opening brace. In this layout the components move behind the other keys.
  text += std::string(rest.empty() ? "" : ",") + "\"components\": [\n";
  for (std::size_t i = 0; i < components->size(); ++i)
    text += pad + "    " + (*components)[i].dump() + (i + 1 < components->size() ? ",\n" : "\n");
  return text + pad + "  ]";
}

// Writes no newline after the object: the caller adds it, with a comma in front when a sibling
// follows.
void PrintObject(const ojson& o, int depth, std::string& out) {
  const std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
  auto kids = o.find("children");
  if (kids == o.end() || kids->empty()) {
    out += pad + Head(o, pad) + "}";
    return;
  }
  // The children come off a copy, since recursion prints them below the head. An empty list,
  // handled above, stays in the head as it is.
  ojson head = o;
  head.erase("children");
  out += pad + Head(head, pad) + (head.empty() ? "" : ", ") + "\"children\": [\n";
  for (std::size_t i = 0; i < kids->size(); ++i) {
    PrintObject((*kids)[i], depth + 1, out);
    out += i + 1 < kids->size() ? ",\n" : "\n";
  }
  out += pad + "]}";
}

// The shape the expansion walks, checked first so a bad base is named instead of tripping the
// JSON library: objects are objects, an "id" and a component's "type" are texts, "children" and
// "components" are lists, nested no deeper than a scene file may be.
constexpr int kDeepest = 256;

// The place grows on the way down, so a message can point at objects[2].children[0].id. The root
// list has depth 0; a list at depth 256 still passes and one at 257 is refused. FindComponent and
// PrintObject recurse over the same tree, so the limit bounds them too.
void CheckObjects(const ojson& list, const std::string& baseFile, const std::string& place, int depth) {
  if (depth > kDeepest) throw TableError(baseFile + ": " + place + ": children nest deeper than 256 levels");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = place + "[" + std::to_string(i) + "]";
    const auto fail = [&](const std::string& where, const char* what) {
      throw TableError(baseFile + ": " + where + ": expected " + what);
    };
    const ojson& o = list[i];
    if (!o.is_object()) fail(at, "a scene object");
    // A missing id is fine, but one of another type would make value() in ExpandScene throw the
    // JSON library's own exception instead of a TableError. The check of "type" below does the
    // same for FindComponent.
    if (auto id = o.find("id"); id != o.end() && !id->is_string()) fail(at + ".id", "a text");
    if (auto components = o.find("components"); components != o.end()) {
      if (!components->is_array()) fail(at + ".components", "a list");
      for (std::size_t k = 0; k < components->size(); ++k) {
        const ojson& c = (*components)[k];
        const std::string cat = at + ".components[" + std::to_string(k) + "]";
        if (!c.is_object()) fail(cat, "a component object");
        if (auto type = c.find("type"); type != c.end() && !type->is_string()) fail(cat + ".type", "a text");
      }
    }
    if (auto children = o.find("children"); children != o.end()) {
      if (!children->is_array()) fail(at + ".children", "a list");
      CheckObjects(*children, baseFile, at + ".children", depth + 1);
    }
  }
}

// Searches depth first in file order, an object's own components before its children, and the
// first match wins. The pointer leads into the scene itself, so writing through it changes what is
// printed.
ojson* FindComponent(ojson& objects, const std::string& type) {
  for (ojson& o : objects) {
    if (o.contains("components"))
      for (ojson& c : o["components"])
        if (c.value("type", "") == type) return &c;
    if (o.contains("children"))
      if (ojson* c = FindComponent(o["children"], type)) return c;
  }
  return nullptr;
}

}  // namespace

std::string ExpandScene(const LevelTable& table, const std::string& baseText, const std::string& baseFile) {
  ojson scene;
  try {
    scene = ojson::parse(baseText);
  } catch (const ojson::exception& e) {  // also a number past the double range
    throw TableError(baseFile + ": (top): not JSON: " + e.what());
  }
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
    throw TableError(baseFile + ": objects: expected a list of scene objects");
  if (scene.contains("settings") && !scene["settings"].is_object())
    throw TableError(baseFile + ": settings: expected an object of settings sections");
  ojson& objects = scene["objects"];
  CheckObjects(objects, baseFile, "objects", 0);

  ojson* levelsRoot = nullptr;
  // Looks at root objects only; if the id is repeated, the last one is taken.
  for (ojson& o : objects)
    if (o.value("id", "") == "levels") levelsRoot = &o;
  if (!levelsRoot)
    throw TableError(baseFile + ": objects: expected a root object with the id \"levels\" to hold the levels");
  // Replaces any children the base had there, so the catalogue holds just the table's levels, in
  // table order.
  ojson levels = ojson::array();
  for (std::size_t i = 0; i < table.levels.size(); ++i)
    levels.push_back(LevelObject(table.levels[i], static_cast<int>(i)));
  (*levelsRoot)["children"] = levels;

  // Searched after the levels are in place, so a manager among the replaced children is no longer
  // found.
  ojson* rewards = FindComponent(objects, "RewardManager");
  if (!rewards) throw TableError(baseFile + ": objects: expected a RewardManager component to take the rewards");
  ojson items = ojson::array();
  for (const Reward& w : table.rewards) {
    ojson item = {{"Name", w.name}};
    if (!w.icon.empty()) item["Icon"] = w.icon;
    item["StartLevel"] = w.start;
    item["RewardLevel"] = w.last;
    items.push_back(item);
  }
  (*rewards)["RewardsItems"] = items;

  ojson* palettes = FindComponent(objects, "ColorPaletteManager");
  if (!palettes)
    throw TableError(baseFile + ": objects: expected a ColorPaletteManager component to take the palettes");
  ojson list = ojson::array();
  for (const auto& gradient : table.palettes) {
    ojson colours = ojson::array();
    for (const Colour& c : gradient) colours.push_back({Num(c[0]), Num(c[1]), Num(c[2]), Num(c[3])});
    list.push_back({{"Skybox", {{"colors", colours}}}});
  }
  (*palettes)["Palettes"] = list;

  // Assembled by hand to get one object per line, which dump() does not offer. Only settings and
  // objects are written; other top-level keys of the base are not carried over.
  std::string out = "{\n";
  out += "\"settings\": {";
  if (scene.contains("settings")) {
    const ojson& settings = scene["settings"];
    std::size_t i = 0;
    for (auto it = settings.begin(); it != settings.end(); ++it, ++i)
      out += std::string(i ? "," : "") + "\n  " + ojson(it.key()).dump() + ": " + it->dump();
  }
  out += "\n},\n";
  out += "\"objects\": [\n";
  for (std::size_t i = 0; i < objects.size(); ++i) {
    PrintObject(objects[i], 1, out);
    out += i + 1 < objects.size() ? ",\n" : "\n";
  }
  out += "]\n}\n";
  return out;
}

}  // namespace levels
