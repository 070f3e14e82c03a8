// Fizzle reasons and their log line; the look and sound of a fizzle belong to StrokeFeedback.
#include "game/ui/StrokeAnswer.h"

#include <array>
#include <string>

#include "engine/core/Runtime.h"
#include "game/ui/StrokeFeedback.h"

namespace game {

namespace {
// Words each fizzle reason for the log and passes the fizzle on to the stroke feedback. kAll and
// the switch in FizzleReason list the reasons by hand, so a new enumerator has to be added to
// both. AnswerFizzle logs before it looks for a StrokeFeedback, so the reason is recorded even in
// a scene without one.
constexpr std::array kAll{eFizzle::NOT_RECOGNISED, eFizzle::NOT_OWNED, eFizzle::TUTORIAL, eFizzle::NOT_NOW,
                          eFizzle::OUTSIDE};
}

std::string_view FizzleReason(eFizzle reason) {
  switch (reason) {
    case eFizzle::NOT_RECOGNISED:
      return "not recognised";
    case eFizzle::NOT_OWNED:
      return "element not owned yet";
    case eFizzle::TUTORIAL:
      return "the tutorial teaches another shape";
    case eFizzle::NOT_NOW:
      return "not now";
    case eFizzle::OUTSIDE:
      return "outside the draw area";
  }
  return "unknown";
}

// The span views a constant with static lifetime, so it stays valid for callers that keep it.
std::span<const eFizzle> AllFizzles() { return kAll; }

void AnswerFizzle(engine::Runtime& runtime, eFizzle reason, eElementType shape) {
  runtime.GetLog().Write("fizzle: " + std::string(FizzleReason(reason)));
  if (StrokeFeedback::instance) StrokeFeedback::instance->Fizzle(reason, shape);
}

}  // namespace game
