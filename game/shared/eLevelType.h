// What kind of level a catalogue entry is; BOSS and BIG_BOSS both count as a boss level for the
// progress bar and the boss cadence.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Fields.h"

namespace game {

enum class eLevelType : int { NORMAL = 0, BOSS = 1, BIG_BOSS = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::eLevelType> {
  static constexpr std::string_view values[] = {"NORMAL", "BOSS", "BIG_BOSS"};
  static constexpr std::span<const std::string_view> names{values};
};
