// The sprites of the gesture shapes that stand for the elements, for markers that show which
// shape beats an enemy. Sprites are named; the front end draws them.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "game/shared/Manager.h"
#include "game/shared/eElementType.h"

namespace game {

class Globals : public Manager<Globals> {
 public:
  engine::Sprite Circle{"Circle"};
  engine::Sprite Square{"Square"};
  engine::Sprite Triangle{"Triangle"};
  engine::Sprite Spiral{"Spiral"};
  engine::Sprite Z{"Z"};

  void Fields(engine::FieldVisitor& v) override;

  // The shape to draw for an element; null for electric and none, which get no marker.
  const engine::Sprite* GetBendShape(eElementType type) const;
};

}  // namespace game
