// Button state and its click.
#include "engine/ui/Button.h"

namespace engine {

// Pointer events set the pressed state, and a click runs the onClick bindings and listeners only
// while the button is interactable.
void Button::Fields(FieldVisitor& v) {
  v("interactable", mInteractable);
  v("onClick", onClick.bindings);
}

void Button::Awake() { onClick.Check(*this, "onClick"); }

void Button::SetInteractable(bool on) {
  mInteractable = on;
  // Switched off mid-press, the button must not stay pressed until the release.
  if (!on) mPressed = false;
}

void Button::Click() {
  if (mInteractable) onClick.Invoke(*this, "onClick");
}

void Button::OnPointerDown(const PointerEvent&) { mPressed = mInteractable; }
void Button::OnPointerUp(const PointerEvent&) { mPressed = false; }
void Button::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine
