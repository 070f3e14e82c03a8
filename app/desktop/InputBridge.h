// SDL events into the engine's input: the mouse and the first finger become the first touch,
// keys and typed text pass through by name.
// Implements: mouse and finger mapping to drawable pixels (origin bottom left), first-finger
// tracking, dropping SDL's touch-made mouse events, key names, text input, quit and resize.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <string>

#include "engine/core/Input.h"

namespace app::desktop {

struct ScreenGeometry {
  int windowWidth = 1, windowHeight = 1;      // SDL's window units (mouse coordinates)
  int drawableWidth = 1, drawableHeight = 1;  // pixels the game draws and measures in
};

// The name Input.h uses for a key ("A", "7", "Escape", "Return", "Space", "Backspace", "Up", "F1",
// …); empty for keys the game has no name for.
std::string KeyName(SDL_Keycode key);

class InputBridge {
 public:
  struct Outcome {
    bool quit = false;
    bool resized = false;
  };

  // Feeds `input` with what `event` says; quit and resize are left to the caller.
  Outcome Handle(const SDL_Event& event, engine::Input& input, const ScreenGeometry& screen);

  // Where a window point (SDL mouse units, origin top left) lands in drawable pixels.
  static engine::Vector2 WindowToScreen(float x, float y, const ScreenGeometry& screen);

 private:
  bool mMouseDown = false;
  bool mFingerDown = false;
  SDL_FingerID mFinger = 0;
  SDL_TouchID mTouch = 0;
};

}  // namespace app::desktop
