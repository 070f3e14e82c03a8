// The answer every finished stroke gets in the frame it ends: a cast (the player logs
// "cast: <ELEMENT>") or a fizzle with its reason, logged "fizzle: <reason>" and shown by the
// in-game screen's stroke feedback when the scene has one.
#pragma once

#include <span>
#include <string_view>

#include "game/shared/eElementType.h"

namespace engine {
class Runtime;
}

namespace game {

enum class eFizzle : int {
  NOT_RECOGNISED = 0,  // no template matched, or a tap too short to be a shape
  NOT_OWNED = 1,       // a known element whose reward is not won yet
  TUTORIAL = 2,        // a tutorial level that teaches another shape
  NOT_NOW = 3,         // walking between stages, casting, or the level is over
  OUTSIDE = 4,         // the finger went down outside the draw area
};

// The reason as the log writes it after "fizzle: ".
std::string_view FizzleReason(eFizzle reason);
std::span<const eFizzle> AllFizzles();

// Logs the fizzle and hands it to the stroke feedback. `shape` is the element the reason is
// about: the one not owned, or the one the tutorial teaches; NONE otherwise.
void AnswerFizzle(engine::Runtime& runtime, eFizzle reason, eElementType shape = eElementType::NONE);

}  // namespace game
