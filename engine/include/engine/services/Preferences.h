// Preferences: the key-value store that keeps saved progress (the current level above all) between runs.
// Pure interface; FilePreferences keeps it on disk, MemoryPreferences is the recording fake for tests.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// A key holds one value of one type. Reading it as another type gives the default,
// and a Set replaces both value and type.
class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
};

}  // namespace engine
