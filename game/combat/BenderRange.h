// How close a bender walks before it stands and casts; the level tool checks every bender's
// cast carries this far. No engine types, so content tools can read it.
#pragma once

namespace game {

inline constexpr float kBenderRange = 10.0f;

}  // namespace game
