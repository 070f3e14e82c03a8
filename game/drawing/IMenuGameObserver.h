// The receiver of the draw surface's strokes (the player, or the recording tool). It is a
// component so the in-game screen can hold it by a handle that empties with its object.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class IMenuGameObserver : public engine::Component {
 public:
  virtual void OnDrawStart() = 0;
  // Unit vector from the previous accepted sample to the new one, screen axes (x right, y up).
  virtual void OnDrawing(engine::Vector2 direction) = 0;
  // The finished stroke in screen pixels, oldest point first; the observer may keep it.
  virtual void OnDrawEnd(std::vector<engine::Vector2> drawed) = 0;
  // Whether a stroke ended now could cast; while not, the trail draws dimmed.
  virtual bool CanCastNow() const { return true; }
};

}  // namespace game
