// The one game state every subsystem reads (held by GameStateManager::GAME_STATE). PAUSE is
// declared for completeness; nothing enters it.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Fields.h"

namespace game {

enum class GameState : int { MENU = 0, PAUSE = 1, GAME = 2, FINISHING = 3 };

}  // namespace game

template <>
struct engine::EnumNames<game::GameState> {
  static constexpr std::string_view values[] = {"MENU", "PAUSE", "GAME", "FINISHING"};
  static constexpr std::span<const std::string_view> names{values};
};
