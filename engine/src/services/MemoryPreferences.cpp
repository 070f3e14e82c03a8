// MemoryPreferences: the preference store kept in a map, with every change recorded in order.
// Leans on nothing but the standard library; the float text matches what the file store writes.
#include "engine/services/MemoryPreferences.h"

#include <charconv>
#include <ostream>
#include <utility>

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

const Preferences::Value* MemoryPreferences::Find(std::string_view key) const {
  auto it = mValues.find(key);
  return it == mValues.end() ? nullptr : &it->second;
}

void MemoryPreferences::Set(std::string_view key, Value value) {
  if (const int* i = std::get_if<int>(&value)) {
    mWrites.push_back({std::string(key), std::to_string(*i), Write::Op::SetInt});
  } else if (const float* f = std::get_if<float>(&value)) {
    mWrites.push_back({std::string(key), FloatText(*f), Write::Op::SetFloat});
  } else {
    mWrites.push_back({std::string(key), std::get<std::string>(value), Write::Op::SetString});
  }
  mValues.insert_or_assign(std::string(key), std::move(value));
}

void MemoryPreferences::DeleteKey(std::string_view key) {
  if (auto it = mValues.find(key); it != mValues.end()) mValues.erase(it);
  mWrites.push_back({std::string(key), {}, Write::Op::DeleteKey});
}

void MemoryPreferences::DeleteAll() {
  mValues.clear();
  mWrites.push_back({{}, {}, Write::Op::DeleteAll});
}

std::ostream& operator<<(std::ostream& out, const MemoryPreferences::Write& write) {
  static constexpr const char* kOps[] = {"SetInt", "SetFloat", "SetString", "DeleteKey", "DeleteAll"};
  return out << kOps[static_cast<int>(write.op)] << "(\"" << write.key << "\", \"" << write.value << "\")";
}

}  // namespace engine
