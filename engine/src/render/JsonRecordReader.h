// Reads a plain record (a struct with a field table) from a JSON object of a scene file's
// settings section, with messages that name the place in the file. Internal to render.
#pragma once

#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Fields.h"

namespace engine {

/// Fills the fields a record lists from `object`; throws LoadError("<where>.<field>: …").
/// Records in settings hold values only: references to objects and templates are refused.
class JsonRecordReader final : public FieldVisitor {
 public:
  JsonRecordReader(const nlohmann::json& object, std::string where);

  void Bool(std::string_view name, bool& v) override;
  void Int(std::string_view name, int& v) override;
  void Float(std::string_view name, float& v) override;
  void String(std::string_view name, std::string& v) override;
  void Vec2(std::string_view name, Vector2& v) override { ReadVec(name, &v.x, 2); }
  void Vec3(std::string_view name, Vector3& v) override { ReadVec(name, &v.x, 3); }
  void Vec4(std::string_view name, Vector4& v) override { ReadVec(name, &v.x, 4); }
  void Rotation(std::string_view name, Quaternion& v) override;
  void Enum(std::string_view name, int& v, std::span<const std::string_view> names) override;
  void ObjectRef(std::string_view name, RefSlot& slot) override;
  void PrefabRef(std::string_view name, Prefab& prefab) override;
  void List(std::string_view name, ListSlot& list) override;
  void Record(std::string_view name, RecordSlot& record) override;

  /// Every key of the object must be a field the record listed.
  void CheckAllUsed() const;

 private:
  JsonRecordReader(const nlohmann::json* element, std::string where);  // one list element, named ""

  const nlohmann::json* Take(std::string_view name);
  std::string Path(std::string_view name) const;
  [[noreturn]] void Fail(std::string_view name, const std::string& what) const;
  float ReadFloat(std::string_view name, const nlohmann::json& j) const;
  void ReadVec(std::string_view name, float* out, int n);

  const nlohmann::json* mObject = nullptr;
  const nlohmann::json* mElement = nullptr;
  std::string mWhere;
  std::set<std::string, std::less<>> mUsed;
};

}  // namespace engine
