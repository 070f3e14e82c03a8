// MemoryPreferences: the in-memory preference store that records every change, for tests.
// Same semantics as FilePreferences, no disk; tests read Writes() to see what the game saved and when.
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/services/Preferences.h"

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

  const Value* Find(std::string_view key) const override;
  void Set(std::string_view key, Value value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const std::vector<Write>& Writes() const { return mWrites; }
  void ClearWrites() { mWrites.clear(); }

 private:
  std::map<std::string, Value, std::less<>> mValues;
  std::vector<Write> mWrites;
};

std::ostream& operator<<(std::ostream& out, const MemoryPreferences::Write& write);

}  // namespace engine
