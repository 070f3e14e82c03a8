// The five elements a stroke can cast, and NONE for no element (an unknown stroke, no tutorial,
// a death no element caused). Scene files may name them ("FIRE") or give the number.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Fields.h"

namespace game {

enum class eElementType : int { EARTH = 0, AIR = 1, FIRE = 2, WATER = 3, ELECTRIC = 4, NONE = 5 };

}  // namespace game

template <>
struct engine::EnumNames<game::eElementType> {
  static constexpr std::string_view values[] = {"EARTH", "AIR", "FIRE", "WATER", "ELECTRIC", "NONE"};
  static constexpr std::span<const std::string_view> names{values};
};
