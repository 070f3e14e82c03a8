// MemoryPreferences: the in-memory preference store that records every change, for tests.
// Same semantics as FilePreferences, no disk; tests read Writes() to see what the game saved and when.
#pragma once

#include <engine/services/Preferences.h>

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class MemoryPreferences final : public Preferences {
 public:
  // One change, in the order made. `value` is the text the file store would write:
  // "3" for an int, "0.5" or "1.0" for a float, the string itself; empty for deletes
  // (and `key` is empty for DeleteAll).
  struct Write {
    enum class Op { SetInt, SetFloat, SetString, DeleteKey, DeleteAll };
    std::string key;
    std::string value;
    Op op = Op::SetInt;
    bool operator==(const Write&) const = default;
  };

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const std::vector<Write>& Writes() const { return writes_; }
  void ClearWrites() { writes_.clear(); }

 private:
  std::map<std::string, std::variant<int, float, std::string>, std::less<>> values_;
  std::vector<Write> writes_;
};

std::ostream& operator<<(std::ostream& out, const MemoryPreferences::Write& write);

}  // namespace engine
