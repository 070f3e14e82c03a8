// The drawing classes scene files may name; the gesture store and recording tools join here.
#include "game/drawing/DrawingModule.h"

#include "engine/core/Runtime.h"

namespace game {

void RegisterDrawing(engine::Runtime&) {}

}  // namespace game
