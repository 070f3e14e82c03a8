// Event mapping. A finger is tracked from its press to its lift; while one finger is down the
// others are ignored, and the mouse events SDL makes up from touches are dropped so one
// finger never presses twice.
#include "desktop/InputBridge.h"

#include <SDL2/SDL_keyboard.h>

namespace app::desktop {

// Turns each SDL event into at most one pointer, key or text call on the engine's input. Handle
// switches on the event type and converts mouse positions through WindowToScreen, finger positions
// through its own lambda and key codes through KeyName. The held flags persist between events and
// lock mouse and finger out of each other, so only one pointer is ever down.
std::string KeyName(SDL_Keycode key) {
  // SDL's letter and digit codes are their ASCII values, so the offset gives the character: SDLK_c
  // is 2 past SDLK_a, hence "C".
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(key - SDLK_F1 + 1);
  switch (key) {
    case SDLK_ESCAPE:
      return "Escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "Return";
    case SDLK_SPACE:
      return "Space";
    case SDLK_BACKSPACE:
      return "Backspace";
    case SDLK_TAB:
      return "Tab";
    case SDLK_DELETE:
      return "Delete";
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_AC_BACK:
      return "Escape";  // a phone's back key
    default:
      return {};
  }
}

engine::Vector2 InputBridge::WindowToScreen(float x, float y, const ScreenGeometry& s) {
  // The divisor falls back to 1, so a window reported with no size cannot divide by zero.
  const float sx = static_cast<float>(s.drawableWidth) / static_cast<float>(s.windowWidth > 0 ? s.windowWidth : 1);
  const float sy = static_cast<float>(s.drawableHeight) / static_cast<float>(s.windowHeight > 0 ? s.windowHeight : 1);
  // The middle of the pixel under the pointer, counted from the bottom.
  return {(x + 0.5f) * sx, (static_cast<float>(s.windowHeight) - y - 0.5f) * sy};
}

InputBridge::Outcome InputBridge::Handle(const SDL_Event& e, engine::Input& input, const ScreenGeometry& screen) {
  Outcome out;
  // SDL gives finger positions as fractions of the window from the top left, so they scale
  // straight to drawable pixels: ny 0.25 at height 600 becomes 450 from the bottom.
  auto fingerPoint = [&](float nx, float ny) {
    return engine::Vector2(nx * static_cast<float>(screen.drawableWidth),
                           (1.0f - ny) * static_cast<float>(screen.drawableHeight));
  };
  switch (e.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        out.resized = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Dropping a release while a finger is down cannot leave mMouseDown stuck, because a finger
      // is accepted only when the mouse is up.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mFingerDown) break;
      mMouseDown = e.type == SDL_MOUSEBUTTONDOWN;
      input.FeedPointer(mMouseDown,
                        WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), screen));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || mFingerDown) break;
      // Movement without a button is fed too, as a pointer that is not down.
      input.FeedPointer(mMouseDown,
                        WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), screen));
      break;
    case SDL_FINGERDOWN:
      if (mFingerDown || mMouseDown) break;
      mFingerDown = true;
      mFinger = e.tfinger.fingerId;
      mTouch = e.tfinger.touchId;
      input.FeedPointer(true, fingerPoint(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      // Both ids must match, since a finger id alone need not tell two touch devices apart.
      if (mFingerDown && e.tfinger.fingerId == mFinger && e.tfinger.touchId == mTouch)
        input.FeedPointer(true, fingerPoint(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (mFingerDown && e.tfinger.fingerId == mFinger && e.tfinger.touchId == mTouch) {
        // A second finger still resting on the screen does not take over: its events stay ignored
        // until it presses anew.
        mFingerDown = false;
        input.FeedPointer(false, fingerPoint(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, so holding a key feeds one key down.
      if (!e.key.repeat)
        if (std::string name = KeyName(e.key.keysym.sym); !name.empty()) input.FeedKeyDown(name);
      break;
    case SDL_TEXTINPUT:
      input.FeedText(e.text.text);
      break;
    default:
      break;
  }
  return out;
}

}  // namespace app::desktop
