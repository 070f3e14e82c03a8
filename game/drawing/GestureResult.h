// What the template store says about a stroke: the closest template's name and how close.
// Plain data from GestureManager::Check; ElementFor turns it into the element a cast uses.
#pragma once

#include <string>
#include <string_view>

#include "game/shared/eElementType.h"

namespace game {

struct GestureResult {
  std::string ClassName;  // "No match" when there was nothing to compare with
  float Score = 0.0f;     // in [0, 1]; 1 is the template itself
};

// Above 0.9 the template's name picks the element, compared exactly: "earth", "air", "fire",
// "electiric" (spelled so in every template), "water"; anything else, or a weaker match, is NONE.
eElementType ElementFor(const GestureResult& result);
eElementType ElementForName(std::string_view className);
// The template name that casts `element` ("" for NONE): what the player's own strokes are kept as.
std::string_view TemplateNameFor(eElementType element);

}  // namespace game
