// The field table of a component or record: each class lists its editable fields once, in
// `void Fields(FieldVisitor& v)`, and one loader serves scene files and object templates.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class Prefab;

// Names for an enumeration's values, so files may write "FIRE" as well as 2.
// Specialise: template <> struct EnumNames<eElementType> { static constexpr std::string_view names[] = {...}; };
template <class E>
struct EnumNames {
  static constexpr std::span<const std::string_view> names{};
};

// A Ref<T> field seen without its type: the loader hands it the object a file names, and the
// slot takes the GameObject, its Transform or its first component of type T.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  virtual bool Assign(GameObject* target) = 0;  // false when the object has no such component
  virtual const char* TypeName() const = 0;
  virtual void Clear() = 0;
};

// A list field seen without its element type.
class ListSlot {
 public:
  virtual ~ListSlot() = default;
  virtual std::size_t Size() const = 0;
  virtual void Resize(std::size_t n) = 0;
  virtual void VisitElement(std::size_t i, class FieldVisitor& v) = 0;
};

// A nested plain record (a struct with its own Fields).
class RecordSlot {
 public:
  virtual ~RecordSlot() = default;
  virtual void VisitFields(class FieldVisitor& v) = 0;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  template <class T>
  void operator()(std::string_view name, T& value);

  virtual void Bool(std::string_view name, bool& v) = 0;
  virtual void Int(std::string_view name, int& v) = 0;
  virtual void Float(std::string_view name, float& v) = 0;
  virtual void String(std::string_view name, std::string& v) = 0;
  virtual void Vec2(std::string_view name, Vector2& v) = 0;
  virtual void Vec3(std::string_view name, Vector3& v) = 0;
  virtual void Vec4(std::string_view name, Vector4& v) = 0;         // colours too
  virtual void Rotation(std::string_view name, Quaternion& v) = 0;  // Euler degrees in files
  virtual void Enum(std::string_view name, int& v, std::span<const std::string_view> names) = 0;
  virtual void ObjectRef(std::string_view name, RefSlot& slot) = 0;
  virtual void PrefabRef(std::string_view name, Prefab& prefab) = 0;
  virtual void List(std::string_view name, ListSlot& list) = 0;
  virtual void Record(std::string_view name, RecordSlot& record) = 0;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
  t.Fields(v);
};

// A reference to a named asset (a sprite, a mesh, an audio clip, a controller) written in files
// as its name: a type with `std::string name` and `static constexpr bool kNamedAsset = true`.
template <class T>
concept NamedAsset = requires(T& t) {
  { t.name } -> std::convertible_to<std::string&>;
  requires T::kNamedAsset;
};

template <class T>
class RefSlotT final : public RefSlot {
 public:
  explicit RefSlotT(Ref<T>& r) : mRef(r) {}
  bool Assign(GameObject* target) override;  // defined in GameObject.h
  const char* TypeName() const override;
  void Clear() override { mRef = nullptr; }

 private:
  Ref<T>& mRef;
};

template <class T>
class ListSlotT final : public ListSlot {
 public:
  explicit ListSlotT(std::vector<T>& v) : mVec(v) {}
  std::size_t Size() const override { return mVec.size(); }
  void Resize(std::size_t n) override { mVec.resize(n); }
  void VisitElement(std::size_t i, FieldVisitor& v) override { v("", mVec[i]); }

 private:
  std::vector<T>& mVec;
};

template <class T>
class RecordSlotT final : public RecordSlot {
 public:
  explicit RecordSlotT(T& r) : mRecord(r) {}
  void VisitFields(FieldVisitor& v) override { mRecord.Fields(v); }

 private:
  T& mRecord;
};

}  // namespace detail

template <class T>
void FieldVisitor::operator()(std::string_view name, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    Bool(name, value);
  } else if constexpr (std::is_same_v<T, int>) {
    Int(name, value);
  } else if constexpr (std::is_same_v<T, float>) {
    Float(name, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    String(name, value);
  } else if constexpr (std::is_same_v<T, Vector2>) {
    Vec2(name, value);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    Vec3(name, value);
  } else if constexpr (std::is_same_v<T, Vector4>) {
    Vec4(name, value);
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    Rotation(name, value);
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(sizeof(T) == sizeof(int), "enumerations in fields are 32-bit");
    int v = static_cast<int>(value);
    Enum(name, v, EnumNames<T>::names);
    value = static_cast<T>(v);
  } else if constexpr (detail::IsRef<T>::value) {
    detail::RefSlotT<typename detail::IsRef<T>::Target> slot(value);
    ObjectRef(name, slot);
  } else if constexpr (std::is_same_v<T, Prefab>) {
    PrefabRef(name, value);
  } else if constexpr (detail::IsVector<T>::value) {
    detail::ListSlotT<typename T::value_type> slot(value);
    List(name, slot);
  } else if constexpr (detail::NamedAsset<T>) {
    String(name, value.name);
  } else if constexpr (detail::HasFields<T>) {
    detail::RecordSlotT<T> slot(value);
    Record(name, slot);
  } else {
    static_assert(sizeof(T) == 0, "this field type is not supported in files");
  }
}

}  // namespace engine
