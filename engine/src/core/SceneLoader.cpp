// Builds scenes and object templates from JSON. Two passes over every component's fields:
// values first (numbers, texts, lists, templates), references second, once every object of
// the file exists. Every complaint names the file, the place in it and what was expected.
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonKind.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

using nlohmann::json;

namespace {

// Real scenes nest a handful of levels; far deeper files would exhaust the stack while built.
// Counted across template instances: a chain of templates nests like one file.
constexpr int kMaxDepth = 256;
// The largest scene holds a few thousand objects; templates that fan out can ask for millions
// from a few kilobytes of files.
constexpr std::size_t kMaxObjects = 100000;

// What one scene load (or one template built on its own) has used so far, across every
// template instance it builds.
struct LoadBudget {
  int depth = 0;
  std::size_t objects = 0;
};

// A float field's value: a number a float can hold, or nothing.
std::optional<float> FiniteFloat(const json& j) {
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 3.4e38) return std::nullopt;
  return static_cast<float>(d);
}

std::string Joined(std::span<const std::string_view> names) {
  std::string all;
  for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
  return all;
}

// The class in a type's name as the compiler writes it ("N6engine9TransformE" is Transform): the
// last part of a nested name, which is all a reference's component class needs. Read here rather
// than with the runtime's demangler, which would be the browser build's largest single piece.
std::string ClassName(std::string_view mangled) {
  std::string_view last = mangled;
  std::size_t i = !mangled.empty() && mangled[0] == 'N' ? 1 : 0;
  while (i < mangled.size() && mangled[i] >= '0' && mangled[i] <= '9') {
    std::size_t length = 0;
    while (i < mangled.size() && mangled[i] >= '0' && mangled[i] <= '9') length = length * 10 + (mangled[i++] - '0');
    if (length > mangled.size() - i) break;
    last = mangled.substr(i, length);
    i += length;
  }
  return std::string(last);
}

// A complaint that already names its file and place.
class PlacedLoadError : public LoadError {
 public:
  using LoadError::LoadError;
};

// Ids of one file, and the field applications waiting for their reference pass.
struct BuildScope {
  Scene& scene;
  Runtime& runtime;
  std::string file;
  LoadBudget& budget;
  std::unordered_map<std::string, GameObject*> ids;
  struct Apply {
    Component* component;
    const json* fields;
    BuildScope* scope;  // where the references are looked up
    std::string where;
  };
  std::vector<Apply> pendingRefs;

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw PlacedLoadError(file + ": " + where + ": " + what);
  }

  // Runs a component's field table; what its own setters throw gets this file and place.
  template <class F>
  void Guard(const std::string& where, F&& f) const {
    try {
      f();
    } catch (const PlacedLoadError&) {
      throw;
    } catch (const std::exception& e) {
      Fail(where, e.what());
    }
  }

  GameObject* Resolve(const std::string& id, const std::string& where) const {
    std::size_t slash = id.find('/');
    std::string head = id.substr(0, slash);
    auto it = ids.find(head);
    if (it == ids.end()) Fail(where, "no object with id \"" + head + "\" in this file");
    if (slash == std::string::npos) return it->second;
    Transform* t = it->second->GetTransform().Find(id.substr(slash + 1));
    if (!t) Fail(where, "object \"" + head + "\" has no child at \"" + id.substr(slash + 1) + "\"");
    return &t->GetGameObject();
  }
};

enum class Pass { Values, References };

// The keys of a component's object that are not its fields: files use them for the class and the
// enabled flag. Asked of every field of every component read, so kept to two comparisons.
bool IsComponentReserved(std::string_view key) { return key == "type" || key == "enabled"; }

// The field names a reader has taken from its object, for the check that nothing else is there.
// Components have a handful of fields; the first ones are kept in place, with no allocation.
class TakenNames {
 public:
  void Add(std::string_view name) {
    if (mCount < mFirst.size())
      mFirst[mCount++] = name;
    else
      mMore.push_back(name);
  }
  bool Has(std::string_view name) const {
    return std::find(mFirst.begin(), mFirst.begin() + mCount, name) != mFirst.begin() + mCount ||
           std::find(mMore.begin(), mMore.end(), name) != mMore.end();
  }

 private:
  std::array<std::string_view, 12> mFirst;
  std::size_t mCount = 0;
  std::vector<std::string_view> mMore;
};

// The entries of a component's object in a template's parsed form.
using FieldKeys = std::vector<std::pair<std::string_view, const json*>>;

class JsonFieldReader final : public FieldVisitor {
 public:
  // Reads the fields of an object: `obj` maps field names to values.
  // With `component`, the object is a component's, whose reserved keys are not fields.
  JsonFieldReader(const json& obj, BuildScope& scope, std::string where, Pass pass, bool component = false)
      : mObject(&obj), mScope(scope), mWhere(std::move(where)), mPass(pass), mReserved(component) {}
  // Reads one list element: the field named "" is `value`.
  JsonFieldReader(const json* value, BuildScope& scope, std::string where, Pass pass)
      : mSingle(value), mScope(scope), mWhere(std::move(where)), mPass(pass) {}
  // Reads the fields of a component of a template built before: `keys` are the entries of
  // its object, already checked, so names are matched without the file's checks.
  JsonFieldReader(const FieldKeys& keys, BuildScope& scope, std::string where, Pass pass)
      : mKeys(&keys), mScope(scope), mWhere(std::move(where)), mPass(pass) {}
  // A record's fields, at field `name` of `parent`.
  JsonFieldReader(const json& obj, const JsonFieldReader& parent, std::string_view name)
      : mObject(&obj), mScope(parent.mScope), mParent(&parent), mName(name), mPass(parent.mPass) {}
  // Element `index` of the list at field `name` of `parent`.
  JsonFieldReader(const json* value, const JsonFieldReader& parent, std::string_view name, long index)
      : mSingle(value), mScope(parent.mScope), mParent(&parent), mName(name), mIndex(index), mPass(parent.mPass) {}

  void Bool(std::string_view name, bool& v) override {
    if (const json* j = Take(name); j && mPass == Pass::Values) {
      if (!j->is_boolean()) Expected(name, "true or false", *j);
      v = j->get<bool>();
    }
  }
  void Int(std::string_view name, int& v) override {
    if (const json* j = Take(name); j && mPass == Pass::Values) v = ReadInt(name, *j);
  }
  void Float(std::string_view name, float& v) override {
    if (const json* j = Take(name); j && mPass == Pass::Values) v = ReadFloat(name, *j);
  }
  void String(std::string_view name, std::string& v) override {
    if (const json* j = Take(name); j && mPass == Pass::Values) {
      if (!j->is_string()) Expected(name, "a text", *j);
      v = j->get<std::string>();
    }
  }
  void Vec2(std::string_view name, Vector2& v) override { ReadVec(name, &v.x, 2); }
  void Vec3(std::string_view name, Vector3& v) override { ReadVec(name, &v.x, 3); }
  void Vec4(std::string_view name, Vector4& v) override { ReadVec(name, &v.x, 4); }
  void Rotation(std::string_view name, Quaternion& q) override {
    Vector3 e(0);
    bool had = Has(name);
    ReadVec(name, &e.x, 3);
    if (had && mPass == Pass::Values) q = Math::Euler(e);
  }
  void Enum(std::string_view name, int& v, std::span<const std::string_view> names) override {
    const json* j = Take(name);
    if (!j || mPass != Pass::Values) return;
    if (j->is_string() && !names.empty()) {
      std::string s = j->get<std::string>();
      for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) {
          v = static_cast<int>(i);
          return;
        }
      mScope.Fail(Path(name), "\"" + s + "\" is not one of " + Joined(names));
    }
    const int n = ReadInt(name, *j);
    if (!names.empty() && (n < 0 || n >= static_cast<int>(names.size())))
      mScope.Fail(Path(name), "expected one of " + Joined(names) + " or 0 to " + std::to_string(names.size() - 1) +
                                  ", found " + std::to_string(n));
    v = n;
  }
  void ObjectRef(std::string_view name, RefSlot& slot) override {
    const json* j = Take(name);
    if (j) mHoldsReferences = true;
    if (!j || mPass != Pass::References) return;
    if (j->is_null()) {
      slot.Clear();
      return;
    }
    if (!j->is_string()) Expected(name, "the id of an object in this file", *j);
    GameObject* target = mScope.Resolve(j->get<std::string>(), Path(name));
    if (!slot.Assign(target))
      mScope.Fail(Path(name), "object \"" + j->get<std::string>() + "\" has no " + ClassName(slot.TypeName()));
  }
  void PrefabRef(std::string_view name, Prefab& prefab) override {
    const json* j = Take(name);
    if (!j || mPass != Pass::Values) return;
    if (j->is_null()) {
      prefab = Prefab();
      return;
    }
    if (!j->is_string()) Expected(name, "the name of an object template", *j);
    try {
      prefab = mScope.runtime.Prefabs().Get(j->get<std::string>());
      SceneLoader::Validate(mScope.scene, *prefab.Asset());
    } catch (const LoadError& e) {
      mScope.Fail(Path(name), std::string("object template \"") + j->get<std::string>() + "\": " + e.what());
    }
  }
  void List(std::string_view name, ListSlot& list) override {
    const json* j = Take(name);
    if (!j) return;
    mHoldsReferences = true;  // its elements may be or hold references
    if (!j->is_array()) Expected(name, "a list", *j);
    if (mPass == Pass::Values) list.Resize(j->size());
    if (list.Size() != j->size()) return;  // cannot happen: the values pass sized it
    for (std::size_t i = 0; i < j->size(); ++i) {
      JsonFieldReader element(&(*j)[i], *this, name, static_cast<long>(i));
      list.VisitElement(i, element);
    }
  }
  void Record(std::string_view name, RecordSlot& record) override {
    const json* j = Take(name);
    if (!j) return;
    mHoldsReferences = true;
    if (!j->is_object()) Expected(name, "an object", *j);
    JsonFieldReader nested(*j, *this, name);
    record.VisitFields(nested);
    nested.CheckAllUsed();
  }

  // After the values pass: whether what was read may name other objects, so that the references
  // pass has something to do. Every key of a file was read in the values pass (or refused there).
  bool HoldsReferences() const { return mHoldsReferences; }

  // Every key of the object must be a field of the class (or reserved).
  void CheckAllUsed() const {
    if (!mObject || mPass != Pass::Values) return;
    for (auto it = mObject->begin(); it != mObject->end(); ++it) {
      const std::string& key = it.key();
      if (mUsed.Has(key)) continue;
      if (mReserved && IsComponentReserved(key)) continue;
      mScope.Fail(Where() + "." + key, "no such field");
    }
  }

 private:
  const json* Known(std::string_view name) const {
    for (const auto& [key, value] : *mKeys)
      if (key == name) return value;
    return nullptr;
  }
  bool Has(std::string_view name) const {
    if (mSingle) return name.empty();
    if (mKeys) return Known(name) != nullptr;
    return mObject->contains(name);
  }
  const json* Take(std::string_view name) {
    if (mSingle) return name.empty() ? mSingle : nullptr;
    if (mKeys) return Known(name);
    if (mReserved && IsComponentReserved(name))  // a class bug, caught on its first load
      mScope.Fail(Path(name),
                  "a component field cannot be named \"" + std::string(name) + "\": files use it for the class");
    auto it = mObject->find(name);
    if (it == mObject->end()) return nullptr;
    // Field names are the literals of the classes' field tables; only the values pass checks them.
    if (mPass == Pass::Values) mUsed.Add(name);
    return &*it;
  }
  // Where this reader is, put together only for a complaint: thousands of values are read at
  // start-up and all but a bad one's place would be thrown away.
  std::string Where() const {
    if (!mParent) return mWhere;
    std::string w = mParent->Path(mName);
    if (mIndex >= 0) w += "[" + std::to_string(mIndex) + "]";
    return w;
  }
  std::string Path(std::string_view name) const {
    if (mSingle || name.empty()) return Where();
    return Where() + "." + std::string(name);
  }
  [[noreturn]] void Expected(std::string_view name, const std::string& what, const json& got) const {
    mScope.Fail(Path(name), "expected " + what + ", found " + engine::JsonKind(got));
  }
  int ReadInt(std::string_view name, const json& j) const {
    if (j.is_number_integer() || j.is_number_unsigned()) {
      auto v = j.get<long long>();
      if (v < INT32_MIN || v > INT32_MAX) Expected(name, "a 32-bit integer", j);
      return static_cast<int>(v);
    }
    if (j.is_number_float()) {
      double d = j.get<double>();
      if (std::floor(d) == d && std::fabs(d) < 2147483647.0) return static_cast<int>(d);
    }
    Expected(name, "an integer", j);
  }
  float ReadFloat(std::string_view name, const json& j) const {
    if (!j.is_number()) Expected(name, "a number", j);
    const std::optional<float> f = FiniteFloat(j);
    if (!f) Expected(name, "a finite number", j);
    return *f;
  }
  void ReadVec(std::string_view name, float* out, int n) {
    const json* j = Take(name);
    if (!j || mPass != Pass::Values) return;
    if (!j->is_array() || static_cast<int>(j->size()) != n)
      Expected(name, "a list of " + std::to_string(n) + " numbers", *j);
    for (int i = 0; i < n; ++i) {
      const json& e = (*j)[static_cast<std::size_t>(i)];
      if (!e.is_number())
        mScope.Fail(Path(name) + "[" + std::to_string(i) + "]",
                    std::string("expected a number, found ") + engine::JsonKind(e));
      out[i] = ReadFloat(name, e);
    }
  }

  const json* mObject = nullptr;
  const json* mSingle = nullptr;
  const FieldKeys* mKeys = nullptr;
  BuildScope& mScope;
  std::string mWhere;  // for a reader of its own; a nested one names its place in its parent
  const JsonFieldReader* mParent = nullptr;
  std::string_view mName;
  long mIndex = -1;
  Pass mPass;
  bool mReserved = false;
  TakenNames mUsed;
  bool mHoldsReferences = false;
};

// Marks a template as being built for as long as one of its instances is. Met again while its own
// instance is built, the template holds itself, and would forever.
struct BuildingTemplate {
  const PrefabAsset& prefab;
  explicit BuildingTemplate(const PrefabAsset& p) : prefab(p) {
    if (prefab.building) throw LoadError("the template holds an instance of itself");
    prefab.building = true;
  }
  ~BuildingTemplate() { prefab.building = false; }
  BuildingTemplate(const BuildingTemplate&) = delete;
  BuildingTemplate& operator=(const BuildingTemplate&) = delete;
};

GameObject& BuildPrefabWithin(Scene& scene, const PrefabAsset& prefab, Transform* parent, LoadBudget& budget);
// From the template's parsed form when it has one, else from its JSON (and then the parsed form is made).
GameObject& BuildTemplate(Scene& scene, const PrefabAsset& prefab, Transform* parent, LoadBudget& budget);

constexpr std::string_view kObjectKeys[] = {"name",     "id",    "tag",        "layer",    "active", "position",
                                            "rotation", "scale", "components", "children", "prefab", "set"};
bool IsObjectKey(std::string_view key) {
  return std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys);
}

class Builder {
 public:
  explicit Builder(BuildScope& scope) : mScope(scope) {}

  GameObject& BuildObject(const json& j, Transform* parent, const std::string& where) {
    if (!j.is_object()) mScope.Fail(where, std::string("expected an object, found ") + engine::JsonKind(j));
    if (mDepth == 0) mTop = where;
    if (mScope.budget.depth >= kMaxDepth)
      mScope.Fail(mTop, "children nest deeper than " + std::to_string(kMaxDepth) + " levels");
    ++mDepth;
    ++mScope.budget.depth;
    struct Leave {
      int& depth;
      int& total;
      ~Leave() { --depth, --total; }
    } leave{mDepth, mScope.budget.depth};
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!IsObjectKey(it.key())) mScope.Fail(where + "." + it.key(), "no such key of an object");
    if (j.contains("prefab")) return BuildInstance(j, parent, where);

    std::string name = ReadString(j, "name", where, "GameObject");
    if (++mScope.budget.objects > kMaxObjects)
      mScope.Fail(where, "the scene would hold more than " + std::to_string(kMaxObjects) + " objects");
    GameObject& o = mScope.scene.CreateGameObject(name, parent);
    mCreated.push_back(&o);
    std::string here = where + " \"" + name + "\"";
    ApplyObjectKeys(o, j, here);
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) mScope.Fail(here + ".components", "expected a list");
      for (std::size_t i = 0; i < it->size(); ++i)
        BuildComponent(o, (*it)[i], here + ".components[" + std::to_string(i) + "]");
    }
    BuildChildren(o, j, here);
    return o;
  }

  // References of every component built here, now that all ids exist.
  void ResolveReferences() {
    for (auto& a : mScope.pendingRefs) {
      JsonFieldReader r(*a.fields, *a.scope, a.where, Pass::References, true);
      mScope.Guard(a.where, [&] { a.component->Fields(r); });
    }
    mScope.pendingRefs.clear();
  }

  const std::vector<GameObject*>& Created() const { return mCreated; }

 private:
  std::string ReadString(const json& j, const char* key, const std::string& where, const char* fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_string())
      mScope.Fail(where + "." + key, std::string("expected a text, found ") + engine::JsonKind(*it));
    return it->get<std::string>();
  }

  Vector3 ReadVec3(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 3)
      mScope.Fail(where, std::string("expected a list of 3 numbers, found ") + engine::JsonKind(j));
    Vector3 v;
    for (int i = 0; i < 3; ++i) {
      const json& e = j[static_cast<std::size_t>(i)];
      const std::optional<float> f = FiniteFloat(e);
      if (!f)
        mScope.Fail(where + "[" + std::to_string(i) + "]",
                    std::string(e.is_number() ? "expected a finite number" : "expected a number") + ", found " +
                        engine::JsonKind(e));
      v[i] = *f;
    }
    return v;
  }

  void ApplyObjectKeys(GameObject& o, const json& j, const std::string& here) {
    if (auto it = j.find("name"); it != j.end()) o.SetName(ReadString(j, "name", here, ""));
    if (auto it = j.find("id"); it != j.end()) {
      if (!it->is_string() || it->get<std::string>().empty()) mScope.Fail(here + ".id", "expected a non-empty text");
      std::string id = it->get<std::string>();
      if (id.find('/') != std::string::npos) mScope.Fail(here + ".id", "an id cannot hold '/'");
      if (!mScope.ids.emplace(id, &o).second) mScope.Fail(here + ".id", "id \"" + id + "\" is used twice");
    }
    if (auto it = j.find("tag"); it != j.end()) o.SetTag(ReadString(j, "tag", here, "Untagged"));
    if (auto it = j.find("layer"); it != j.end()) {
      if (it->is_string()) {
        int layer = mScope.runtime.Layers().NameToLayer(it->get<std::string>());
        if (layer < 0) mScope.Fail(here + ".layer", "no layer named \"" + it->get<std::string>() + "\"");
        o.SetLayer(layer);
      } else if (it->is_number_integer() && it->get<long long>() >= 0 &&
                 it->get<long long>() < LayerTable::kMaxLayers) {
        o.SetLayer(it->get<int>());
      } else {
        mScope.Fail(here + ".layer", "expected a layer name");
      }
    }
    Transform& t = o.GetTransform();
    if (auto it = j.find("position"); it != j.end()) t.SetLocalPosition(ReadVec3(*it, here + ".position"));
    if (auto it = j.find("rotation"); it != j.end()) t.SetLocalRotation(Math::Euler(ReadVec3(*it, here + ".rotation")));
    if (auto it = j.find("scale"); it != j.end()) t.SetLocalScale(ReadVec3(*it, here + ".scale"));
    if (auto it = j.find("active"); it != j.end()) {
      if (!it->is_boolean())
        mScope.Fail(here + ".active", std::string("expected true or false, found ") + engine::JsonKind(*it));
      o.SetActive(it->get<bool>());
    }
  }

  void BuildChildren(GameObject& o, const json& j, const std::string& here) {
    auto it = j.find("children");
    if (it == j.end()) return;
    if (!it->is_array())
      mScope.Fail(here + ".children", std::string("expected a list, found ") + engine::JsonKind(*it));
    for (std::size_t i = 0; i < it->size(); ++i)
      BuildObject((*it)[i], &o.GetTransform(), here + ".children[" + std::to_string(i) + "]");
  }

  void BuildComponent(GameObject& o, const json& c, const std::string& where) {
    if (!c.is_object()) mScope.Fail(where, std::string("expected an object, found ") + engine::JsonKind(c));
    auto t = c.find("type");
    if (t == c.end() || !t->is_string()) mScope.Fail(where + ".type", "expected the name of a component class");
    std::string type = t->get<std::string>();
    const ComponentInfo* info = mScope.runtime.Registry().Find(type);
    if (!info || !info->create) mScope.Fail(where + ".type", "no component class named \"" + type + "\"");
    std::string here = where + " (" + type + ")";
    Component* comp = nullptr;
    if (info->type == typeid(Transform)) mScope.Fail(where + ".type", "every object already has its Transform");
    comp = &o.AddComponent(*info);
    if (auto e = c.find("enabled"); e != c.end()) {
      if (!e->is_boolean()) mScope.Fail(here + ".enabled", "expected true or false");
      comp->SetEnabled(e->get<bool>());
    }
    ApplyValues(*comp, c, mScope, here);
  }

  void ApplyValues(Component& comp, const json& fields, BuildScope& refScope, const std::string& here) {
    JsonFieldReader r(fields, mScope, here, Pass::Values, true);
    mScope.Guard(here, [&] { comp.Fields(r); });
    r.CheckAllUsed();
    if (r.HoldsReferences()) mScope.pendingRefs.push_back({&comp, &fields, &refScope, here});
  }

  GameObject& BuildInstance(const json& j, Transform* parent, const std::string& where) {
    const json& p = j["prefab"];
    if (!p.is_string()) mScope.Fail(where + ".prefab", "expected the name of an object template");
    std::string name = p.get<std::string>();
    Prefab prefab;
    try {
      prefab = mScope.runtime.Prefabs().Get(name);
    } catch (const LoadError& e) {
      mScope.Fail(where + ".prefab", e.what());
    }
    GameObject* root = nullptr;
    try {
      root = &BuildTemplate(mScope.scene, *prefab.Asset(), parent, mScope.budget);
    } catch (const LoadError& e) {
      mScope.Fail(where + ".prefab", std::string("object template \"") + name + "\": " + e.what());
    }
    mCreated.push_back(root);
    std::string here = where + " (" + name + ")";
    ApplyObjectKeys(*root, j, here);
    if (auto s = j.find("set"); s != j.end()) {
      if (!s->is_object()) mScope.Fail(here + ".set", "expected an object of component overrides");
      for (auto it = s->begin(); it != s->end(); ++it) {
        // "Type" for the root, "Child/Path:Type" for a descendant.
        std::string key = it.key();
        std::string path, type = key;
        if (auto colon = key.rfind(':'); colon != std::string::npos)
          path = key.substr(0, colon), type = key.substr(colon + 1);
        std::string at = here + ".set." + key;
        Transform* target = path.empty() ? &root->GetTransform() : root->GetTransform().Find(path);
        if (!target) mScope.Fail(at, "the template has no child at \"" + path + "\"");
        Component* comp = nullptr;
        for (auto& c : target->GetGameObject().Components())
          if (c->GetInfo() && c->GetInfo()->name == type) {
            comp = c.get();
            break;
          }
        if (!comp) mScope.Fail(at, "no " + type + " there");
        if (!it->is_object()) mScope.Fail(at, "expected an object of fields");
        if (auto e = it->find("enabled"); e != it->end()) {
          if (!e->is_boolean()) mScope.Fail(at + ".enabled", "expected true or false");
          comp->SetEnabled(e->get<bool>());
        }
        ApplyValues(*comp, *it, mScope, at);
      }
    }
    BuildChildren(*root, j, here);
    return *root;
  }

  BuildScope& mScope;
  std::vector<GameObject*> mCreated;
  int mDepth = 0;
  std::string mTop;  // the outermost object of the nesting being built, for the message
};

void DestroyQuietly(Scene& scene, const std::vector<GameObject*>& built) {
  // Destroying an object takes its children with it, so hold handles and skip what is gone.
  std::vector<Ref<GameObject>> refs(built.begin(), built.end());
  for (auto it = refs.rbegin(); it != refs.rend(); ++it)
    if (GameObject* o = it->Get()) scene.DestroyImmediate(*o);
}

// One template built inside a loading pass, from its JSON or from its plan: a build that fails
// takes back every object it made.
template <class TBuilder, class TBuild>
GameObject& BuildTemplateWith(Scene& scene, const PrefabAsset& prefab, LoadBudget& budget, TBuild build) {
  const BuildingTemplate building(prefab);
  BuildScope scope{scene, scene.GetRuntime(), prefab.file, budget, {}, {}};
  TBuilder b(scope);
  scene.BeginLoading();
  try {
    GameObject& root = build(b);
    b.ResolveReferences();
    scene.EndLoadingQuietly();
    return root;
  } catch (...) {
    DestroyQuietly(scene, b.Created());
    scene.EndLoadingQuietly();
    throw;
  }
}

GameObject& BuildPrefabWithin(Scene& scene, const PrefabAsset& prefab, Transform* parent, LoadBudget& budget) {
  return BuildTemplateWith<Builder>(
      scene, prefab, budget, [&](Builder& b) -> GameObject& { return b.BuildObject(*prefab.root, parent, "root"); });
}

}  // namespace

// A template's parsed form: what building it from its JSON does, with every name of the file
// looked up and every check of the file already passed once, for templates built over and over
// (a level's enemies, a trail's dots). What depends on other files (a nested template, the
// objects an override reaches in it) is still looked up and checked at each build.
struct PrefabPlan {
  struct Part {
    const ComponentInfo* info = nullptr;
    std::optional<bool> enabled;
    FieldKeys keys;
    std::string where;  // for a setter's complaint, as the JSON build names it
  };
  // An instance's "set" entry: fields for a component of the nested template.
  struct Override {
    std::string path, type;
    std::optional<bool> enabled;
    FieldKeys keys;
    std::string where;
  };
  struct Object {
    std::string where;                  // "root.children[0]", for the budget's complaints
    std::optional<std::string> prefab;  // an instance of this template
    std::optional<std::string> name;    // always held for a plain object
    std::optional<std::string> id, tag;
    std::optional<int> layer;
    std::optional<Vector3> position, scale;
    std::optional<Quaternion> rotation;
    std::optional<bool> active;
    std::vector<Part> parts;
    std::vector<Override> overrides;
    std::vector<Object> children;
  };
  Object root;
};

namespace {

std::optional<Vector3> PlannedVec3(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  Vector3 v;
  for (int i = 0; i < 3; ++i) v[i] = *FiniteFloat((*it)[static_cast<std::size_t>(i)]);
  return v;
}

FieldKeys PlannedKeys(const json& fields) {
  FieldKeys keys;
  for (auto f = fields.begin(); f != fields.end(); ++f)
    if (!IsComponentReserved(f.key())) keys.emplace_back(f.key(), &f.value());
  return keys;
}

// Only for a template that has just built: its checks passed, so values are taken as they are.
void PlanObject(const json& j, Runtime& runtime, const std::string& where, PrefabPlan::Object& out) {
  out.where = where;
  if (auto it = j.find("prefab"); it != j.end()) out.prefab = it->get<std::string>();
  if (auto it = j.find("name"); it != j.end())
    out.name = it->get<std::string>();
  else if (!out.prefab)
    out.name = "GameObject";
  const std::string here = out.prefab ? where + " (" + *out.prefab + ")" : where + " \"" + *out.name + "\"";
  if (auto it = j.find("id"); it != j.end()) out.id = it->get<std::string>();
  if (auto it = j.find("tag"); it != j.end()) out.tag = it->get<std::string>();
  if (auto it = j.find("layer"); it != j.end())
    out.layer = it->is_string() ? runtime.Layers().NameToLayer(it->get<std::string>()) : it->get<int>();
  out.position = PlannedVec3(j, "position");
  if (auto e = PlannedVec3(j, "rotation")) out.rotation = Math::Euler(*e);
  out.scale = PlannedVec3(j, "scale");
  if (auto it = j.find("active"); it != j.end()) out.active = it->get<bool>();
  if (auto it = j.find("components"); it != j.end() && !out.prefab) {
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& c = (*it)[i];
      PrefabPlan::Part part;
      const std::string type = c["type"].get<std::string>();
      part.info = runtime.Registry().Find(type);
      if (auto e = c.find("enabled"); e != c.end()) part.enabled = e->get<bool>();
      part.keys = PlannedKeys(c);
      part.where = here + ".components[" + std::to_string(i) + "] (" + type + ")";
      out.parts.push_back(std::move(part));
    }
  }
  if (auto s = j.find("set"); s != j.end() && out.prefab) {
    for (auto it = s->begin(); it != s->end(); ++it) {
      PrefabPlan::Override o;
      const std::string& key = it.key();
      o.type = key;
      if (auto colon = key.rfind(':'); colon != std::string::npos)
        o.path = key.substr(0, colon), o.type = key.substr(colon + 1);
      if (auto e = it->find("enabled"); e != it->end()) o.enabled = e->get<bool>();
      o.keys = PlannedKeys(*it);
      o.where = here + ".set." + key;
      out.overrides.push_back(std::move(o));
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    for (std::size_t i = 0; i < it->size(); ++i) {
      out.children.emplace_back();
      PlanObject((*it)[i], runtime, here + ".children[" + std::to_string(i) + "]", out.children.back());
    }
  }
}

std::shared_ptr<const PrefabPlan> Plan(const PrefabAsset& prefab, Runtime& runtime) {
  auto plan = std::make_shared<PrefabPlan>();
  PlanObject(*prefab.root, runtime, "root", plan->root);
  return plan;
}

struct PlannedRef {
  Component* component;
  const FieldKeys* keys;
  const std::string* where;
};

class PlannedBuilder {
 public:
  explicit PlannedBuilder(BuildScope& scope) : mScope(scope) {}

  GameObject& Build(const PrefabPlan::Object& p, Transform* parent) {
    if (mScope.budget.depth >= kMaxDepth)
      mScope.Fail("root", "children nest deeper than " + std::to_string(kMaxDepth) + " levels");
    ++mScope.budget.depth;
    struct Leave {
      int& total;
      ~Leave() { --total; }
    } leave{mScope.budget.depth};
    if (p.prefab) return BuildInstance(p, parent);
    if (++mScope.budget.objects > kMaxObjects)
      mScope.Fail(p.where, "the scene would hold more than " + std::to_string(kMaxObjects) + " objects");
    GameObject& o = mScope.scene.CreateGameObject(*p.name, parent);
    mCreated.push_back(&o);
    ApplyObjectKeys(o, p);
    for (const PrefabPlan::Part& part : p.parts) {
      Component& comp = o.AddComponent(*part.info);
      if (part.enabled) comp.SetEnabled(*part.enabled);
      ApplyValues(comp, part.keys, part.where);
    }
    for (const PrefabPlan::Object& child : p.children) Build(child, &o.GetTransform());
    return o;
  }

  void ResolveReferences() {
    for (const PlannedRef& ref : mRefs) {
      JsonFieldReader r(*ref.keys, mScope, *ref.where, Pass::References);
      mScope.Guard(*ref.where, [&] { ref.component->Fields(r); });
    }
    mRefs.clear();
  }

  const std::vector<GameObject*>& Created() const { return mCreated; }

 private:
  void ApplyObjectKeys(GameObject& o, const PrefabPlan::Object& p) {
    if (p.id) mScope.ids.emplace(*p.id, &o);
    if (p.tag) o.SetTag(*p.tag);
    if (p.layer) o.SetLayer(*p.layer);
    Transform& t = o.GetTransform();
    if (p.position) t.SetLocalPosition(*p.position);
    if (p.rotation) t.SetLocalRotation(*p.rotation);
    if (p.scale) t.SetLocalScale(*p.scale);
    if (p.active) o.SetActive(*p.active);
  }

  void ApplyValues(Component& comp, const FieldKeys& keys, const std::string& where) {
    JsonFieldReader r(keys, mScope, where, Pass::Values);
    mScope.Guard(where, [&] { comp.Fields(r); });
    if (r.HoldsReferences()) mRefs.push_back({&comp, &keys, &where});
  }

  // The nested template is looked up by name at each build, as the JSON build does, so a template
  // replaced since is the one built, and its objects are checked against the overrides.
  GameObject& BuildInstance(const PrefabPlan::Object& p, Transform* parent) {
    Prefab prefab;
    try {
      prefab = mScope.runtime.Prefabs().Get(*p.prefab);
    } catch (const LoadError& e) {
      mScope.Fail(p.where + ".prefab", e.what());
    }
    GameObject* root = nullptr;
    try {
      root = &BuildTemplate(mScope.scene, *prefab.Asset(), parent, mScope.budget);
    } catch (const LoadError& e) {
      mScope.Fail(p.where + ".prefab", std::string("object template \"") + *p.prefab + "\": " + e.what());
    }
    mCreated.push_back(root);
    if (p.name) root->SetName(*p.name);
    ApplyObjectKeys(*root, p);
    for (const PrefabPlan::Override& o : p.overrides) {
      Transform* target = o.path.empty() ? &root->GetTransform() : root->GetTransform().Find(o.path);
      if (!target) mScope.Fail(o.where, "the template has no child at \"" + o.path + "\"");
      Component* comp = nullptr;
      for (auto& c : target->GetGameObject().Components())
        if (c->GetInfo() && c->GetInfo()->name == o.type) {
          comp = c.get();
          break;
        }
      if (!comp) mScope.Fail(o.where, "no " + o.type + " there");
      if (o.enabled) comp->SetEnabled(*o.enabled);
      ApplyValues(*comp, o.keys, o.where);
    }
    for (const PrefabPlan::Object& child : p.children) Build(child, &root->GetTransform());
    return *root;
  }

  BuildScope& mScope;
  std::vector<GameObject*> mCreated;
  std::vector<PlannedRef> mRefs;
};

// The same objects, components and values as the JSON build of the template, in the same order.
GameObject& BuildFromPlan(Scene& scene, const PrefabAsset& prefab, Transform* parent, LoadBudget& budget) {
  return BuildTemplateWith<PlannedBuilder>(
      scene, prefab, budget, [&](PlannedBuilder& b) -> GameObject& { return b.Build(prefab.plan->root, parent); });
}

GameObject& BuildTemplate(Scene& scene, const PrefabAsset& prefab, Transform* parent, LoadBudget& budget) {
  if (prefab.plan) return BuildFromPlan(scene, prefab, parent, budget);
  GameObject& root = BuildPrefabWithin(scene, prefab, parent, budget);
  if (!prefab.planned) {
    prefab.planned = true;
    prefab.plan = Plan(prefab, scene.GetRuntime());
  }
  return root;
}

}  // namespace

namespace SceneLoader {

GameObject& BuildPrefab(Scene& scene, const PrefabAsset& prefab, Transform* parent) {
  LoadBudget budget;
  try {
    return BuildTemplate(scene, prefab, parent, budget);
  } catch (const std::bad_alloc&) {
    throw LoadError(prefab.file + ": out of memory while building the template; refused");
  }
}

void Validate(Scene& scene, const PrefabAsset& prefab) {
  if (prefab.validated || prefab.building) return;  // being built right now: that build reports
  prefab.validated = true;                          // set first: a template that holds itself must not recurse forever
  try {
    scene.BeginLoading();
    GameObject& o = BuildPrefab(scene, prefab, nullptr);
    scene.DestroyImmediate(o);
    scene.EndLoadingQuietly();
  } catch (...) {
    prefab.validated = false;
    scene.EndLoadingQuietly();
    throw;
  }
}

std::vector<GameObject*> LoadInto(Scene& scene, std::string_view jsonText, const std::string& fileName) {
  json doc = json::parse(jsonText, nullptr, false);
  if (doc.is_discarded()) {
    try {
      json again = json::parse(jsonText);
    } catch (const json::exception& e) {  // also a number past the double range
      throw LoadError(fileName + ": not valid JSON: " + e.what());
    }
    throw LoadError(fileName + ": not valid JSON");
  }
  LoadBudget budget;
  BuildScope scope{scene, scene.GetRuntime(), fileName, budget, {}, {}};
  if (!doc.is_object()) scope.Fail("(top)", std::string("expected an object, found ") + engine::JsonKind(doc));
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "settings" && it.key() != "objects") scope.Fail(it.key(), "no such key of a scene file");

  if (auto s = doc.find("settings"); s != doc.end()) {
    if (!s->is_object()) scope.Fail("settings", "expected an object");
    // Layers first: objects and other sections refer to them by name.
    if (auto l = s->find("layers"); l != s->end()) {
      if (!l->is_array()) scope.Fail("settings.layers", "expected a list of layer names");
      for (std::size_t i = 0; i < l->size(); ++i) {
        if (!(*l)[i].is_string()) scope.Fail("settings.layers[" + std::to_string(i) + "]", "expected a layer name");
        if (scene.GetRuntime().Layers().Add((*l)[i].get<std::string>()) < 0)
          scope.Fail("settings.layers[" + std::to_string(i) + "]", "too many layers");
      }
    }
    for (auto it = s->begin(); it != s->end(); ++it) {
      if (it.key() == "layers") continue;
      const SettingsHandler* h = scene.GetRuntime().FindSettingsHandler(it.key());
      if (!h) scope.Fail("settings." + it.key(), "no such settings section");
      try {
        (*h)(scene, *it, "settings." + it.key());
      } catch (const LoadError& e) {
        throw LoadError(fileName + ": " + e.what());
      }
    }
  }

  Builder b(scope);
  scene.BeginLoading();
  std::vector<GameObject*> roots;
  try {
    if (auto o = doc.find("objects"); o != doc.end()) {
      if (!o->is_array()) scope.Fail("objects", std::string("expected a list, found ") + engine::JsonKind(*o));
      for (std::size_t i = 0; i < o->size(); ++i)
        roots.push_back(&b.BuildObject((*o)[i], nullptr, "objects[" + std::to_string(i) + "]"));
    }
    b.ResolveReferences();
  } catch (const std::bad_alloc&) {
    // Refuse the scene, not the whole game: what was built goes, and with it the memory.
    roots.clear();
    DestroyQuietly(scene, b.Created());
    scene.EndLoadingQuietly();
    throw LoadError(fileName + ": out of memory while building the scene; refused");
  } catch (...) {
    DestroyQuietly(scene, b.Created());
    scene.EndLoadingQuietly();
    throw;
  }
  scene.EndLoadingQuietly();
  return roots;
}

}  // namespace SceneLoader
}  // namespace engine
