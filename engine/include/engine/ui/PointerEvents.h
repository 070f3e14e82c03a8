// PointerEvents: press and release of the first touch on a rect, as events bound in scene
// data ("onPointerDown", "onPointerUp") or listened to by code. The draw area uses it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Needs a raycast-target graphic on its object or below it to be hit. The release comes to
/// the rect that took the press, even when the touch lifts outside it.
class PointerEvents final : public Component, public IPointerHandler {
 public:
  UiEvent onPointerDown;
  UiEvent onPointerUp;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
};

}  // namespace engine
