// SDL events into the game's first touch and keys: pixel mapping, one finger at a time, and
// the mouse events SDL makes up from touches dropped.
#include <gtest/gtest.h>

#include <vector>

#include "desktop/InputBridge.h"

namespace {

using app::desktop::InputBridge;
using app::desktop::ScreenGeometry;
using engine::Vector2;

// A 540 × 960 window on a screen with two pixels per window unit.
const ScreenGeometry kHiDpi{540, 960, 1080, 1920};

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x, e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

struct Frame {
  bool down, pressed, released;
  Vector2 position;
};

// Feeds each group of events as one frame and records what the game sees in it.
std::vector<Frame> Play(const std::vector<std::vector<SDL_Event>>& frames, const ScreenGeometry& g = kHiDpi) {
  InputBridge bridge;
  engine::Input input;
  std::vector<Frame> seen;
  for (const auto& events : frames) {
    for (const SDL_Event& e : events) bridge.Handle(e, input, g);
    input.BeginFrame();
    seen.push_back(
        {input.GetMouseButton(0), input.GetMouseButtonDown(0), input.GetMouseButtonUp(0), input.MousePosition()});
  }
  return seen;
}

void ExpectAt(const Frame& f, Vector2 p) {
  EXPECT_NEAR(f.position.x, p.x, 1e-3f);
  EXPECT_NEAR(f.position.y, p.y, 1e-3f);
}

TEST(InputBridge, MouseLandsOnDrawablePixelsCountedFromTheBottom) {
  const auto f = Play({{Mouse(SDL_MOUSEBUTTONDOWN, 0, 0)},
                       {Mouse(SDL_MOUSEMOTION, 539, 959)},
                       {Mouse(SDL_MOUSEBUTTONUP, 270, 480)},
                       {Mouse(SDL_MOUSEMOTION, 10, 10)}});
  EXPECT_TRUE(f[0].down && f[0].pressed);
  ExpectAt(f[0], {1, 1919});  // the top left window pixel is the top left of the drawable
  EXPECT_TRUE(f[1].down && !f[1].pressed);
  ExpectAt(f[1], {1079, 1});
  EXPECT_TRUE(!f[2].down && f[2].released);
  ExpectAt(f[2], {541, 959});
  EXPECT_FALSE(f[3].down || f[3].pressed || f[3].released);  // moving without a button is no touch
}

TEST(InputBridge, OneFingerIsOneTouchEvenWithTheMouseEventsSdlMakesFromIt) {
  const auto f =
      Play({{Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), Mouse(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID)},
            {Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), Mouse(SDL_MOUSEMOTION, 270, 480, SDL_TOUCH_MOUSEID)},
            {Mouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID)},
            {Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)}});
  EXPECT_TRUE(f[0].down && f[0].pressed);
  ExpectAt(f[0], {270, 480});
  ExpectAt(f[1], {540, 960});
  EXPECT_TRUE(f[2].down && !f[2].released);  // the made-up mouse release changes nothing
  EXPECT_TRUE(!f[3].down && f[3].released);
}

TEST(InputBridge, OnlyTheFirstFingerCounts) {
  const auto f = Play({{Finger(SDL_FINGERDOWN, 1, 0.1f, 0.9f)},
                       {Finger(SDL_FINGERDOWN, 2, 0.9f, 0.1f), Finger(SDL_FINGERMOTION, 2, 0.8f, 0.2f)},
                       {Finger(SDL_FINGERUP, 2, 0.8f, 0.2f)},
                       {Finger(SDL_FINGERUP, 1, 0.2f, 0.9f)},
                       {Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f)}});
  ExpectAt(f[1], {108, 192});  // still the first finger's place
  EXPECT_TRUE(f[2].down && !f[2].released);
  EXPECT_TRUE(f[3].released);
  ExpectAt(f[3], {216, 192});
  EXPECT_TRUE(f[4].pressed);  // once it is up, any finger may start the next touch
}

TEST(InputBridge, KeysByTheirGameNamesAndTypedText) {
  struct Case {
    SDL_Keycode key;
    const char* name;
  };
  for (const Case& c : {Case{SDLK_t, "T"}, Case{SDLK_s, "S"}, Case{SDLK_ESCAPE, "Escape"}, Case{SDLK_RETURN, "Return"},
                        Case{SDLK_SPACE, "Space"}, Case{SDLK_BACKSPACE, "Backspace"}, Case{SDLK_7, "7"},
                        Case{SDLK_F3, "F3"}, Case{SDLK_LEFT, "Left"}, Case{SDLK_CAPSLOCK, ""}})
    EXPECT_EQ(app::desktop::KeyName(c.key), c.name);

  InputBridge bridge;
  engine::Input input;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "é!");
  for (const SDL_Event& e : {Key(SDLK_t), Key(SDLK_s, /*repeat*/ true), text}) bridge.Handle(e, input, kHiDpi);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown("T"));
  EXPECT_FALSE(input.GetKeyDown("S"));  // a held key repeating is not pressed again
  EXPECT_EQ(input.TypedText(), "é!");
}

TEST(InputBridge, QuitAndResizeAreReported) {
  InputBridge bridge;
  engine::Input input;
  SDL_Event quit{}, resized{};
  quit.type = SDL_QUIT;
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  EXPECT_TRUE(bridge.Handle(quit, input, kHiDpi).quit);
  EXPECT_TRUE(bridge.Handle(resized, input, kHiDpi).resized);
}

}  // namespace
