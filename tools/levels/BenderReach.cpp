// Bender reach: a bender walks to within its range of the player (or casts from where it was
// put, when that is nearer) and casts from its casting point; the cast's touch volumes, at full
// length, plus the player's hit volume must cover that distance.
#include "BenderReach.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "KindCatalogue.h"
#include "game/combat/BenderRange.h"

namespace levels {

namespace {

using nlohmann::json;

// Works out from the scene and template JSON how far a bender's cast carries, and refuses a table
// in which a bender would stand farther away than that. CheckBenderReach walks the table and asks
// MeasureCastReach once per element that occurs; the measuring finds components by type, reads the
// templates they name and adds up distances along z. The searches return pointers into the JSON
// they were given, so that document must outlive the result. An absent or malformed position
// counts as 0, while a missing factory or an unreadable template throws TableError.
struct Found {
  const json* object = nullptr;
  const json* component = nullptr;
};

// Declared ahead because the two searches call each other: FindIn handles one object and passes
// its children here, and FindComponent passes each object of a list back.
Found FindComponent(const json& objects, const std::string& type);

// Depth first over an object and its children: the first component of `type`.
Found FindIn(const json& o, const std::string& type) {
  if (!o.is_object()) return {};
  if (auto c = o.find("components"); c != o.end() && c->is_array())
    for (const json& comp : *c)
      if (comp.is_object() && comp.value("type", "") == type) return {&o, &comp};
  if (auto ch = o.find("children"); ch != o.end()) return FindComponent(*ch, type);
  return {};
}

Found FindComponent(const json& objects, const std::string& type) {
  if (!objects.is_array()) return {};
  for (const json& o : objects)
    if (Found f = FindIn(o, type); f.object) return f;
  return {};
}

// Matches the id of an object itself, not those of its components, and looks at a parent before
// its children. Null means that no object carries the id.
const json* FindId(const json& object, const std::string& id) {
  if (!object.is_object()) return nullptr;
  if (object.value("id", "") == id) return &object;
  if (auto ch = object.find("children"); ch != object.end() && ch->is_array())
    for (const json& c : *ch)
      if (const json* f = FindId(c, id)) return f;
  return nullptr;
}

// Takes the third number of an [x, y, z] list. Anything else, including a missing key, counts as
// 0, so a template may leave out a position or a centre.
float Z(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_array() || it->size() != 3 || !(*it)[2].is_number()) return 0;
  return (*it)[2].get<float>();
}

// The farthest point ahead of the root that an "Element"-tagged trigger or collider touches.
float FarthestTouch(const json& object, float z) {
  if (!object.is_object()) return 0;
  // The offset grows on the way down, so z is where this object sits relative to the starting
  // point. A parent at 1 and a child at 2 give 3; a box there with centre 0.5 and size 4 then
  // touches up to 3 + 0.5 + 2 = 5.5.
  z += Z(object, "position");
  // Starting from 0 means that a template without a matching collider, or with all of them behind
  // the root, reaches nothing rather than a negative distance.
  float far = 0;
  if (object.value("tag", "") == "Element")
    if (auto c = object.find("components"); c != object.end() && c->is_array())
      for (const json& comp : *c) {
        const std::string type = comp.value("type", "");
        if (type == "BoxCollider") far = std::max(far, z + Z(comp, "center") + Z(comp, "size") / 2);
        // A sphere that gives no radius counts as 0.5; the player's hit sphere is read with the
        // same default.
        if (type == "SphereCollider") far = std::max(far, z + Z(comp, "center") + comp.value("radius", 0.5f));
      }
  if (auto ch = object.find("children"); ch != object.end() && ch->is_array())
    for (const json& c : *ch) far = std::max(far, FarthestTouch(c, z));
  return far;
}

// `from` says which file and field asked for the template, so the error points at the place to
// correct as well as at the template.
json ReadTemplate(const TemplateReader& read, const std::string& name, const std::string& from) {
  const auto text = read(name);
  if (!text) throw TableError(from + ": the template \"" + name + "\" cannot be read");
  try {
    return json::parse(*text);
  } catch (const json::exception& e) {
    throw TableError(from + ": the template \"" + name + "\" is not JSON: " + e.what());
  }
}

std::string Text(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(v));
  return buffer;
}

}  // namespace

CastReach MeasureCastReach(Element element, const std::string& baseText, const std::string& baseFile,
                           const TemplateReader& read) {
  json base;
  try {
    base = json::parse(baseText);
  } catch (const json::exception& e) {
    throw TableError(baseFile + ": not JSON: " + e.what());
  }
  // The two branches make this a copy, which the reference keeps alive to the end of the function.
  // The pointers found in it below therefore stay valid.
  const json& objects = base.is_object() && base.contains("objects") ? base["objects"] : json::array();
  const Found factory = FindComponent(objects, "FactoryElement");
  if (!factory.component) throw TableError(baseFile + ": no FactoryElement to make the benders' casts");
  static const char* kPlayerField[] = {"PrfEarth", "PrfAir", "PrfFire", "PrfWater", "PrfElectiric"};
  // Both lists are indexed by the element's number and must keep its order. Null marks an element
  // with no enemy version of its cast.
  static const char* kEnemyField[] = {nullptr, "PrfEnemyAir", "PrfEnemyFire", "PrfEnemyWater", nullptr};
  const int e = static_cast<int>(element);
  // The enemy's own template wins when the factory has that field; otherwise the player's is used.
  // Fire takes PrfEnemyFire if present and PrfFire if not, while earth always takes PrfEarth.
  std::string field = kEnemyField[e] && factory.component->contains(kEnemyField[e]) ? kEnemyField[e] : kPlayerField[e];
  const auto name = factory.component->find(field);
  if (name == factory.component->end() || !name->is_string())
    throw TableError(baseFile + ": FactoryElement." + field +
                     " names no template, so a bender:" + ElementName(element) + " casts nothing");
  CastReach cast;
  cast.prefab = name->get<std::string>();
  const json castTemplate = ReadTemplate(read, cast.prefab, baseFile + ": FactoryElement." + field);
  // An Earth component marks a cast that flies. Its reach is infinite, so the comparison in
  // CheckBenderReach can never refuse it and no further template has to be read.
  if (FindIn(castTemplate, "Earth").component) {
    cast.thrown = true;
    cast.reach = std::numeric_limits<float>::infinity();
    return cast;
  }

  // Where the bender casts from, and how wide the player's hit volume is.
  const json bender = ReadTemplate(read, FindKind("bender")->prefab, baseFile);
  // BendPos holds the id of an object inside the bender's template, and that object's own z is the
  // head start of the cast. If any link of this chain is missing, the cast counts from the bender
  // itself.
  float bendZ = 0;
  if (const Found ai = FindIn(bender, "BenderAi"); ai.component)
    if (auto pos = ai.component->find("BendPos"); pos != ai.component->end() && pos->is_string())
      if (const json* at = FindId(bender, pos->get<std::string>())) bendZ = Z(*at, "position");
  // Only a sphere on the FailCollider's object or below it counts. Without one the radius stays 0,
  // which makes the check stricter.
  float hitRadius = 0;
  if (const Found players = FindComponent(objects, "FactoryPlayer"); players.component)
    if (auto prf = players.component->find("PrfPlayer"); prf != players.component->end() && prf->is_string()) {
      const json player = ReadTemplate(read, prf->get<std::string>(), baseFile + ": FactoryPlayer.PrfPlayer");
      if (const Found fail = FindIn(player, "FailCollider"); fail.object)
        if (const Found sphere = FindIn(*fail.object, "SphereCollider"); sphere.component)
          hitRadius = sphere.component->value("radius", 0.5f);
    }
  // FarthestTouch adds the root's own position, so starting from its negative cancels it: a
  // template saved at z 2 starts at -2 and is measured from 0. A casting point at 1, a touch at
  // 5.5 and a hit radius of 0.5 give a reach of 7.
  cast.reach = bendZ + FarthestTouch(castTemplate, -Z(castTemplate, "position")) + hitRadius;
  return cast;
}

void CheckBenderReach(const LevelTable& table, const std::string& baseText, const std::string& baseFile,
                      const TemplateReader& read) {
  // One slot per element, filled at its first bender. A table without benders reads no templates,
  // and many benders of one element measure it once.
  std::optional<CastReach> reach[kElements];
  for (const Level& level : table.levels)
    for (const Stage& stage : level.stages)
      for (const Thing& t : stage.things) {
        if (t.kind != "bender" || !t.element) continue;
        auto& r = reach[static_cast<int>(*t.element)];
        if (!r) r = MeasureCastReach(*t.element, baseText, baseFile, read);
        // A bender placed beyond its range walks up to it, and one placed nearer casts from where
        // it is. At x 3, z 4 it is 5 units away, so it stands at 5 or at the range, whichever is
        // smaller. A reach exactly equal to that passes.
        const float stand = std::min(std::hypot(t.x, t.z), game::kBenderRange);
        if (r->reach < stand)
          throw TableError(table.file + ": " + t.place + ": a bender:" + ElementName(*t.element) + " casts from " +
                           Text(stand) + " units out, but its cast (\"" + r->prefab + "\") carries only " +
                           Text(r->reach) + "; it could never hurt the player");
      }
}

}  // namespace levels
