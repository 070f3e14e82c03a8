// Frame-by-frame input state.
#include "engine/core/Input.h"

namespace engine {

// Input events gather in the mNext fields and become visible together at BeginFrame, so the state
// holds still during a frame. A press and release between two frames sets both flags, and GetTouch
// then reports Began.
Touch Input::GetTouch(int) const {
  Touch t;
  t.position = mPosition;
  t.phase = mPressedThisFrame ? TouchPhase::Began : mReleasedThisFrame ? TouchPhase::Ended : TouchPhase::Moved;
  return t;
}

void Input::FeedPointer(bool down, const Vector2& position) {
  if (down && !mNextDown) mNextPressed = true;
  if (!down && mNextDown) mNextReleased = true;
  mNextDown = down;
  mNextPosition = position;
}

void Input::FeedKeyDown(const std::string& key) { mNextKeys.insert(key); }
void Input::FeedText(const std::string& text) { mNextTyped += text; }

void Input::BeginFrame() {
  mDown = mNextDown;
  mPressedThisFrame = mNextPressed;
  mReleasedThisFrame = mNextReleased;
  mPosition = mNextPosition;
  // Only the edges are reset; mNextDown stays, so a held pointer remains down without new events.
  mNextPressed = mNextReleased = false;
  mKeysDown.swap(mNextKeys);
  mNextKeys.clear();
  mTyped.swap(mNextTyped);
  mNextTyped.clear();
}

}  // namespace engine
