// A field visitor over JSON for settings sections: the same field tables as components,
// so a record such as the sky material is read the same way in a section and in a component.
#include "JsonRecordReader.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"

namespace engine {

using nlohmann::json;

// Walks a record's field table and fills each field from the JSON key of the same name, leaving it
// as it was when the key is absent. A reader works either on an object, looked up by key, or on a
// single list element, which answers only to the empty name. Lists and nested records are read by
// further readers that carry a longer path, so errors name the exact place. Keys are noted as they
// are taken, and CheckAllUsed, called after the visit, refuses the rest.
JsonRecordReader::JsonRecordReader(const json& object, std::string where) : mObject(&object), mWhere(std::move(where)) {
  if (!object.is_object()) throw LoadError(mWhere + ": expected an object");
}

JsonRecordReader::JsonRecordReader(const json* element, std::string where)
    : mElement(element), mWhere(std::move(where)) {}

const json* JsonRecordReader::Take(std::string_view name) {
  // A list element has no keys, so it is not noted as used.
  if (mElement) return name.empty() ? mElement : nullptr;
  auto it = mObject->find(name);
  if (it == mObject->end()) return nullptr;
  mUsed.emplace(name);
  return &*it;
}

std::string JsonRecordReader::Path(std::string_view name) const {
  if (mElement || name.empty()) return mWhere;
  return mWhere + "." + std::string(name);
}

void JsonRecordReader::Fail(std::string_view name, const std::string& what) const {
  throw LoadError(Path(name) + ": " + what);
}

void JsonRecordReader::Bool(std::string_view name, bool& v) {
  if (const json* j = Take(name)) {
    if (!j->is_boolean()) Fail(name, "expected true or false");
    v = j->get<bool>();
  }
}

void JsonRecordReader::Int(std::string_view name, int& v) {
  if (const json* j = Take(name)) {
    // Looked at as 64 bits before narrowing, so 3000000000 fails here instead of wrapping. The
    // type test comes first because get would convert a fraction.
    if (!j->is_number_integer() || j->get<long long>() < INT32_MIN || j->get<long long>() > INT32_MAX)
      Fail(name, "expected a 32-bit integer");
    v = j->get<int>();
  }
}

float JsonRecordReader::ReadFloat(std::string_view name, const json& j) const {
  if (!j.is_number()) Fail(name, "expected a number");
  const double d = j.get<double>();
  // The bound lies just under the largest float, so the cast below cannot overflow.
  if (!std::isfinite(d) || std::fabs(d) > 3.4e38) Fail(name, "expected a finite number");
  return static_cast<float>(d);
}

void JsonRecordReader::Float(std::string_view name, float& v) {
  if (const json* j = Take(name)) v = ReadFloat(name, *j);
}

void JsonRecordReader::String(std::string_view name, std::string& v) {
  if (const json* j = Take(name)) {
    if (!j->is_string()) Fail(name, "expected a text");
    v = j->get<std::string>();
  }
}

// Needs room for n floats in a row at out. A wrong length fails before anything is written, but a
// bad entry leaves the ones before it already stored.
void JsonRecordReader::ReadVec(std::string_view name, float* out, int n) {
  const json* j = Take(name);
  if (!j) return;
  if (!j->is_array() || static_cast<int>(j->size()) != n)
    Fail(name, "expected a list of " + std::to_string(n) + " numbers");
  for (int i = 0; i < n; ++i) out[i] = ReadFloat(name, (*j)[static_cast<std::size_t>(i)]);
}

void JsonRecordReader::Rotation(std::string_view name, Quaternion& v) {
  Vector3 euler(0);
  // ReadVec does not tell whether it found the field. Without this test a missing rotation would
  // be reset to zero angles instead of keeping its value.
  const bool given = mElement ? name.empty() : mObject->contains(name);
  ReadVec(name, &euler.x, 3);
  if (given) v = Math::Euler(euler);
}

// Accepts a name or its index in names: with three names, the second can also be written as 1,
// while 3 is refused. An empty names list allows any 32-bit integer but no text.
void JsonRecordReader::Enum(std::string_view name, int& v, std::span<const std::string_view> names) {
  const json* j = Take(name);
  if (!j) return;
  if (j->is_string() && !names.empty()) {
    const std::string s = j->get<std::string>();
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == s) {
        v = static_cast<int>(i);
        return;
      }
    std::string all;
    for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
    Fail(name, "\"" + s + "\" is not one of " + all);
  }
  if (!j->is_number_integer()) Fail(name, "expected the name of a value");
  const long long n = j->get<long long>();
  if (!names.empty() && (n < 0 || n >= static_cast<long long>(names.size()))) {
    std::string all;
    for (auto k : names) all += (all.empty() ? "" : ", ") + std::string(k);
    Fail(name,
         "expected one of " + all + " or 0 to " + std::to_string(names.size() - 1) + ", found " + std::to_string(n));
  }
  if (n < INT32_MIN || n > INT32_MAX) Fail(name, "expected a 32-bit integer");
  v = static_cast<int>(n);
}

void JsonRecordReader::ObjectRef(std::string_view name, RefSlot&) {
  if (Take(name)) Fail(name, "settings cannot refer to objects");
}

void JsonRecordReader::PrefabRef(std::string_view name, Prefab&) {
  if (Take(name)) Fail(name, "settings cannot refer to object templates");
}

void JsonRecordReader::List(std::string_view name, ListSlot& list) {
  const json* j = Take(name);
  if (!j) return;
  if (!j->is_array()) Fail(name, "expected a list");
  // Sized first so that each slot exists when its element is visited.
  list.Resize(j->size());
  for (std::size_t i = 0; i < j->size(); ++i) {
    // The path grows by the index, as in "colors[2]". An element that is itself a record asks for
    // the empty name and gets this whole value.
    JsonRecordReader element(&(*j)[i], Path(name) + "[" + std::to_string(i) + "]");
    list.VisitElement(i, element);
  }
}

void JsonRecordReader::Record(std::string_view name, RecordSlot& record) {
  const json* j = Take(name);
  if (!j) return;
  // The nested reader keeps its own set of used keys, so it must be checked here; the outer check
  // sees only the record's own key.
  JsonRecordReader nested(*j, Path(name));
  record.VisitFields(nested);
  nested.CheckAllUsed();
}

void JsonRecordReader::CheckAllUsed() const {
  if (!mObject) return;
  for (auto it = mObject->begin(); it != mObject->end(); ++it)
    if (!mUsed.count(it.key())) throw LoadError(mWhere + "." + it.key() + ": no such field");
}

}  // namespace engine
