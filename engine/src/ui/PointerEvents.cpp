// Press and release events of a rect.
#include "engine/ui/PointerEvents.h"

namespace engine {

// Passes a rect's press and release on to two separate binding lists; Awake checks both, so a bad
// target or method is logged before any touch.
void PointerEvents::Fields(FieldVisitor& v) {
  v("onPointerDown", onPointerDown.bindings);
  v("onPointerUp", onPointerUp.bindings);
}

void PointerEvents::Awake() {
  onPointerDown.Check(*this, "onPointerDown");
  onPointerUp.Check(*this, "onPointerUp");
}

void PointerEvents::OnPointerDown(const PointerEvent&) { onPointerDown.Invoke(*this, "onPointerDown"); }
void PointerEvents::OnPointerUp(const PointerEvent&) { onPointerUp.Invoke(*this, "onPointerUp"); }

}  // namespace engine
