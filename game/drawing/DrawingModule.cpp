// The drawing classes scene files may name: the template store and the recording tools. The
// draw surface's press and release are registered with MenuGame, in the UI module.
#include "game/drawing/DrawingModule.h"

#include "engine/core/Runtime.h"
#include "game/drawing/BezierTest.h"
#include "game/drawing/GestureLearn.h"
#include "game/drawing/GestureManager.h"
#include "game/drawing/Test.h"
#include "game/shared/ExecutionOrder.h"

namespace game {

void RegisterDrawing(engine::Runtime& runtime) {
  auto& r = runtime.Registry();
  r.Add<GestureManager>("GestureManager", ExecutionOrder::GestureManager);
  r.Add<GestureLearn>("GestureLearn");
  r.Add<Test>("Test");
  r.Add<BezierTest>("BezierTest");
}

}  // namespace game
