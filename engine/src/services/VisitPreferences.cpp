// VisitPreferences: the visit's value for one key, the store for everything else.
#include "engine/services/VisitPreferences.h"

namespace engine {

VisitPreferences::VisitPreferences(std::unique_ptr<Preferences> store, std::string key, int value)
    : mStore(std::move(store)), mKey(std::move(key)), mValue(value) {}

bool VisitPreferences::HasKey(std::string_view key) const { return key == mKey || mStore->HasKey(key); }

int VisitPreferences::GetInt(std::string_view key, int defaultValue) const {
  return key == mKey ? mValue : mStore->GetInt(key, defaultValue);
}

float VisitPreferences::GetFloat(std::string_view key, float defaultValue) const {
  return key == mKey ? defaultValue : mStore->GetFloat(key, defaultValue);
}

std::string VisitPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  return key == mKey ? std::string(defaultValue) : mStore->GetString(key, defaultValue);
}

void VisitPreferences::SetInt(std::string_view key, int value) {
  if (key != mKey) return mStore->SetInt(key, value);
  mValue = value;
  if (!mStore->HasKey(key) || value > mStore->GetInt(key, value)) mStore->SetInt(key, value);
}

// The visit's key only ever holds a whole number; other types for it stay in memory.
void VisitPreferences::SetFloat(std::string_view key, float value) {
  if (key != mKey) mStore->SetFloat(key, value);
}

void VisitPreferences::SetString(std::string_view key, std::string_view value) {
  if (key != mKey) mStore->SetString(key, value);
}

void VisitPreferences::DeleteKey(std::string_view key) {
  if (key != mKey) mStore->DeleteKey(key);
}

// Starting over clears the saved game, as it would without the visit; the visit's level stays.
void VisitPreferences::DeleteAll() { mStore->DeleteAll(); }

}  // namespace engine
