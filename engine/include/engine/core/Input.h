// Input: the first touch, the mouse and the keys, as of this frame. Backends (SDL, the bot,
// tests) fill the next frame's state through the same Feed calls. On desktop the mouse is the
// first touch.
#pragma once

#include <string>
#include <unordered_set>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  Vector2 position{0};  // screen pixels, origin bottom left, y up
  TouchPhase phase = TouchPhase::Began;
  int fingerId = 0;
};

class Input {
 public:
  // --- read by game code
  int TouchCount() const { return mDown || mReleasedThisFrame ? 1 : 0; }
  Touch GetTouch(int index) const;  // only index 0 exists
  bool GetMouseButton(int button) const { return button == 0 && mDown; }
  bool GetMouseButtonDown(int button) const { return button == 0 && mPressedThisFrame; }
  bool GetMouseButtonUp(int button) const { return button == 0 && mReleasedThisFrame; }
  Vector2 MousePosition() const { return mPosition; }
  // Key names as written on keys: "T", "S", "Escape", "Return", "Space", "Backspace", …
  bool GetKeyDown(const std::string& key) const { return mKeysDown.count(key) > 0; }
  // Text typed this frame (for text fields).
  const std::string& TypedText() const { return mTyped; }

  // --- fed by backends, the bot and tests, before the frame that should see it
  void FeedPointer(bool down, const Vector2& position);
  void FeedKeyDown(const std::string& key);
  void FeedText(const std::string& text);

  // Called by the runtime at the start of a frame: what was fed becomes this frame's state.
  void BeginFrame();

 private:
  bool mDown = false, mPressedThisFrame = false, mReleasedThisFrame = false;
  Vector2 mPosition{0};
  std::unordered_set<std::string> mKeysDown;
  std::string mTyped;

  bool mNextDown = false, mNextPressed = false, mNextReleased = false;
  Vector2 mNextPosition{0};
  std::unordered_set<std::string> mNextKeys;
  std::string mNextTyped;
};

}  // namespace engine
