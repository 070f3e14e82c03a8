// Stroke to element: the template store's closest match, if it is close enough.
// Leans on GestureManager's single instance, which holds the templates from start-up on.
#include "game/drawing/GestureManager.h"
#include "game/drawing/GestureResult.h"
#include "game/shared/MathUtility.h"

namespace game {

eElementType ElementForName(std::string_view className) {
  if (className == "earth") return eElementType::EARTH;
  if (className == "air") return eElementType::AIR;
  if (className == "fire") return eElementType::FIRE;
  if (className == "electiric") return eElementType::ELECTRIC;
  if (className == "water") return eElementType::WATER;
  return eElementType::NONE;
}

std::string_view TemplateNameFor(eElementType element) {
  switch (element) {
    case eElementType::EARTH:
      return "earth";
    case eElementType::AIR:
      return "air";
    case eElementType::FIRE:
      return "fire";
    case eElementType::ELECTRIC:
      return "electiric";
    case eElementType::WATER:
      return "water";
    case eElementType::NONE:
      break;
  }
  return "";
}

eElementType ElementFor(const GestureResult& result) {
  // A score of 0.9 means a cloud distance of 0.2, and that is not close enough yet.
  if (!(result.Score > 0.9f)) return eElementType::NONE;
  return ElementForName(result.ClassName);
}

eElementType MathUtility::GetType(const std::vector<engine::Vector2>& points) {
  return ElementFor(GestureManager::instance->Check(points));
}

}  // namespace game
