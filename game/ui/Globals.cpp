// Element to shape sprite.
#include "game/ui/Globals.h"

namespace game {

// Maps elements to shape sprites, which the scene can replace by field name.
void Globals::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("Circle", Circle);
  v("Square", Square);
  v("Triangle", Triangle);
  v("Spiral", Spiral);
  v("Z", Z);
}

// The pointer leads to this component's own member, so it is good only while the component lives.
const engine::Sprite* Globals::GetBendShape(eElementType type) const {
  switch (type) {
    case eElementType::EARTH:
      return &Square;
    case eElementType::AIR:
      return &Circle;
    case eElementType::FIRE:
      return &Triangle;
    case eElementType::WATER:
      return &Z;
    default:
      return nullptr;
  }
}

}  // namespace game
