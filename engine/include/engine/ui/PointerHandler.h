// IPointerHandler: what a component implements to receive the first touch's press, release
// and click on its object's rects. The UI system calls it in the input phase of a frame.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
  Vector2 position{0};       // screen pixels, this frame
  Vector2 pressPosition{0};  // screen pixels, where the press began
};

/// Routing, for the first touch:
///  - press: the topmost raycast-target graphic under the touch is hit; the press goes to the
///    nearest object, from the hit one up through its parents, holding an active and enabled
///    handler — every such handler on that object gets OnPointerDown;
///  - release: that same object's handlers get OnPointerUp wherever the touch lifts, and then
///    OnPointerClick if the release hits the same object again;
///  - an object that is deactivated (or destroyed) while pressed loses its release and click.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace engine
