// Tags, object names and layer names that several subsystems compare; one spelling for all.
// Scene files carry the same texts.
#pragma once

#include <string_view>

namespace game {

namespace Tags {
inline constexpr std::string_view Element = "Element";  // every touch collider of an element
inline constexpr std::string_view Enemy = "Enemy";      // enemy colliders
inline constexpr std::string_view Player = "Player";    // the player's root
inline constexpr std::string_view Trap = "Trap";        // trap colliders that stop an earth
inline constexpr std::string_view Water = "Water";      // a trigger that kills an enemy at once
}  // namespace Tags

namespace Names {
inline constexpr std::string_view PlayerCollider = "PlayerCollider";  // the player's body collider
}  // namespace Names

namespace Layers {
inline constexpr std::string_view OnlyGround = "OnlyGround";  // earth debris hits only the ground
}  // namespace Layers

}  // namespace game
