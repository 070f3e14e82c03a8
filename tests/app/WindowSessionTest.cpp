// The window session that the desktop loop and the browser's frames both drive: a resized
// window gives the game's screen its new size, and the platform is told to keep the screen on
// only while the game asks, once per change.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "XvfbServer.h"
#include "desktop/WindowSession.h"
#include "engine/core/Runtime.h"

namespace {

using app::desktop::WindowSession;
using engine::Screen;

TEST(WindowSession, ThePlatformKeepsTheScreenOnWhileTheGameAsksToldOncePerChange) {
  engine::Runtime rt(engine::Services::Fakes());
  std::vector<bool> told;
  WindowSession session(WindowSession::SoundStart::AtOnce, [&](bool on) { told.push_back(on); });
  for (const int timeout :
       {Screen::SystemSetting, Screen::NeverSleep, Screen::NeverSleep, 30, Screen::NeverSleep, Screen::SystemSetting}) {
    rt.GetServices().screen->SetSleepTimeout(timeout);
    session.FollowScreenSleep(rt);
  }
  EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

TEST(WindowSession, AResizedWindowGivesTheGamesScreenItsNewSize) {
  const apptest::XvfbServer server = apptest::XvfbServer::Start("1024x1280x24");
  if (!server.skipReason.empty()) GTEST_SKIP() << server.skipReason;
  setenv("DISPLAY", server.display.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  engine::Runtime rt(engine::Services::Fakes());
  const Screen& screen = *rt.GetServices().screen;
  WindowSession session;
  std::string error;
  ASSERT_TRUE(session.Open("Sigilcast", 300, 400, false, error)) << error;
  EXPECT_EQ(session.Geometry().drawableWidth, 300);
  SDL_SetWindowSize(session.Window().Handle(), 360, 480);
  for (int i = 0; i < 300 && screen.Width() != 360; ++i) {
    EXPECT_TRUE(session.PollEvents(rt));
    SDL_Delay(10);
  }
  EXPECT_EQ(screen.Width(), 360);
  EXPECT_EQ(screen.Height(), 480);
  EXPECT_EQ(session.Geometry().drawableHeight, 480);
}

}  // namespace
