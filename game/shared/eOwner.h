// Who cast an element: enemies ignore their own kind's elements, the player's hit volume loses
// the level on them.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Fields.h"

namespace game {

enum class eOwner : int { PLAYER = 0, ENEMY = 1 };

}  // namespace game

template <>
struct engine::EnumNames<game::eOwner> {
  static constexpr std::string_view values[] = {"PLAYER", "ENEMY"};
  static constexpr std::span<const std::string_view> names{values};
};
