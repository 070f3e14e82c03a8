// Preferences: the key-value store that keeps saved progress (the current level above all) between runs.
// The typed calls are written once here; FilePreferences keeps the values on disk, MemoryPreferences is
// the recording fake for tests, VisitPreferences holds one key over another store.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A key holds one value of one type. Reading it as another type gives the default,
// and a Set replaces both value and type.
class Preferences {
 public:
  using Value = std::variant<int, float, std::string>;

  virtual ~Preferences() = default;

  bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
  int GetInt(std::string_view key, int defaultValue = 0) const { return Get(key, defaultValue); }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const { return Get(key, defaultValue); }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const {
    return Get(key, std::string(defaultValue));
  }

  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

  // What a store provides. Find gives the value under `key`, or null; the pointer lives until
  // the next change to the store.
  virtual const Value* Find(std::string_view key) const = 0;
  virtual void Set(std::string_view key, Value value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

 private:
  template <class T>
  T Get(std::string_view key, T defaultValue) const {
    const Value* value = Find(key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : defaultValue;
  }
};

}  // namespace engine
