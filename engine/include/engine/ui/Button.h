// Button: a rect that clicks — pressed and released over the same button while interactable.
// Its "onClick" event is bound in scene data (OnClick_Start, …) or listened to by code.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Needs a raycast-target graphic on its object or below it (its background image, its
/// label) to be hit. A button that is not interactable still takes the press (it shields
/// what lies under it) but never clicks.
class Button final : public Component, public IPointerHandler {
 public:
  UiEvent onClick;

  void Fields(FieldVisitor& v) override;
  void Awake() override;

  bool IsInteractable() const { return mInteractable; }
  void SetInteractable(bool on);
  /// Held down by the touch right now (for the front end's pressed tint).
  bool IsPressed() const { return mPressed; }
  /// Clicks from code, as a touch would (nothing when not interactable).
  void Click();

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override { mPressed = false; }

 private:
  bool mInteractable = true;
  bool mPressed = false;
};

}  // namespace engine
