// VisitPreferences: the visit's value for one key, the store for everything else.
#include "engine/services/VisitPreferences.h"

namespace engine {

VisitPreferences::VisitPreferences(std::unique_ptr<Preferences> store, std::string key, int value)
    : mStore(std::move(store)), mKey(std::move(key)), mValue(value) {}

const Preferences::Value* VisitPreferences::Find(std::string_view key) const {
  return key == mKey ? &mValue : mStore->Find(key);
}

// The visit's key only ever holds a whole number; other types for it are dropped.
void VisitPreferences::Set(std::string_view key, Value value) {
  if (key != mKey) return mStore->Set(key, std::move(value));
  const int* level = std::get_if<int>(&value);
  if (!level) return;
  mValue = *level;
  if (!mStore->HasKey(key) || *level > mStore->GetInt(key, *level)) mStore->SetInt(key, *level);
}

void VisitPreferences::DeleteKey(std::string_view key) {
  if (key != mKey) mStore->DeleteKey(key);
}

// Starting over clears the saved game, as it would without the visit; the visit's level stays.
void VisitPreferences::DeleteAll() { mStore->DeleteAll(); }

}  // namespace engine
