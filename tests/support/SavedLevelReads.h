// What a test sees of a saved game that other processes keep writing: each read must be a whole
// file whose saved level never goes below one read before it.
#pragma once

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

namespace sigiltest {

struct SavedLevelReads {
  int reads = 0, torn = 0, backwards = 0, highest = 0;

  // One read of the file's text: torn when it is no JSON object with a whole PREF_CURRENT_LEVEL.
  void Take(const std::string& text) {
    ++reads;
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json["PREF_CURRENT_LEVEL"].is_number_integer()) {
      ++torn;
      return;
    }
    const int level = json["PREF_CURRENT_LEVEL"].get<int>();
    if (level < highest) ++backwards;
    highest = std::max(highest, level);
  }
};

}  // namespace sigiltest
