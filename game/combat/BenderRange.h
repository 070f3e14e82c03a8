// How close a bender walks before it stands and casts, and how often it casts there; the level
// tool checks every bender's cast carries this far. No engine types, so content tools can read it.
#pragma once

namespace game {

inline constexpr float kBenderRange = 10.0f;
// From one cast of a bender standing in range to the next, seconds (0.5 s, attack, 1 s, cast, 3 s).
inline constexpr float kBenderCastPeriod = 4.5f;

}  // namespace game
