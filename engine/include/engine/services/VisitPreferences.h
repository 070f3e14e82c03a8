// VisitPreferences: one key held in memory for this visit over the saved store, so a link that
// names a level plays it without rewriting the player's progress. Leans on any Preferences below.
#pragma once

#include <memory>
#include <string>

#include "engine/services/Preferences.h"

namespace engine {

// Reads of `key` see the visit's value; a write to it stays in memory unless it raises what the
// store holds (progress made on the visit is kept, a lower number never reaches the store).
// Every other key is the store's own.
class VisitPreferences final : public Preferences {
 public:
  VisitPreferences(std::unique_ptr<Preferences> store, std::string key, int value);

  const Value* Find(std::string_view key) const override;
  void Set(std::string_view key, Value value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const Preferences& Store() const { return *mStore; }

 private:
  std::unique_ptr<Preferences> mStore;
  std::string mKey;
  Value mValue;  // always the int the visit plays
};

}  // namespace engine
