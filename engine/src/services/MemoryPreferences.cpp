// MemoryPreferences: the preference store kept in a map, with every change recorded in order.
// Leans on nothing but the standard library; the float text matches what the file store writes.
#include <engine/services/MemoryPreferences.h>

#include <charconv>
#include <ostream>
#include "engine/core/NumberText.h"

namespace engine {
namespace {

// Shortest text that reads back as `value`, always marked as a float ("1.0", not "1").
std::string FloatText(float value) {
  std::string text = ShortestText(value);
  if (text.find_first_of(".eni") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float MemoryPreferences::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void MemoryPreferences::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
  writes_.push_back({std::string(key), std::to_string(value), Write::Op::SetInt});
}

void MemoryPreferences::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
  writes_.push_back({std::string(key), FloatText(value), Write::Op::SetFloat});
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  writes_.push_back({std::string(key), std::string(value), Write::Op::SetString});
}

void MemoryPreferences::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  writes_.push_back({std::string(key), {}, Write::Op::DeleteKey});
}

void MemoryPreferences::DeleteAll() {
  values_.clear();
  writes_.push_back({{}, {}, Write::Op::DeleteAll});
}

std::ostream& operator<<(std::ostream& out, const MemoryPreferences::Write& write) {
  static constexpr const char* kOps[] = {"SetInt", "SetFloat", "SetString", "DeleteKey", "DeleteAll"};
  return out << kOps[static_cast<int>(write.op)] << "(\"" << write.key << "\", \"" << write.value << "\")";
}

}  // namespace engine
