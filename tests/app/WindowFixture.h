// The window tests' ground: a private virtual display per test suite, a fresh folder per test,
// and the environment and xdotool calls that reach the game's window on that display. Where no
// display can be started the tests skip, saying why.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "XvfbServer.h"
#include "support/TempFolder.h"

namespace apptest {

using Env = std::vector<std::pair<std::string, std::string>>;

class WindowFixture : public ::testing::Test {
 public:
  // Starts the suite's display, `screen` as Xvfb takes it ("1024x1280x24"); called from a
  // suite's SetUpTestSuite.
  static void StartDisplay(const std::string& screen) {
    XvfbServer server = XvfbServer::Start(screen);
    Xvfb() = std::move(server.process);
    Display() = server.display;
    SkipReason() = server.skipReason;
  }
  static void TearDownTestSuite() { Xvfb().reset(); }

 protected:
  void SetUp() override {
    if (!SkipReason().empty()) GTEST_SKIP() << SkipReason();
  }

  Env WindowEnv() const { return {{"DISPLAY", Display()}, {"WAYLAND_DISPLAY", ""}, {"SDL_AUDIODRIVER", "dummy"}}; }

  // One xdotool command line on the display.
  void Xdo(std::vector<std::string> args) const {
    using namespace std::chrono_literals;
    args.insert(args.begin(), "xdotool");
    ChildProcess xdo(args, WindowEnv());
    ASSERT_EQ(xdo.Wait(20s), 0) << xdo.Output();
  }

  // Waits for `game` to open its 540 × 960 window and puts the window's id in `window`.
  void FindGameWindow(ChildProcess& game, std::string& window) const {
    using namespace std::chrono_literals;
    ASSERT_TRUE(game.WaitForLine("window: 540x960", 30s)) << game.Output();
    ChildProcess search({"xdotool", "search", "--sync", "--name", "Sigilcast"}, WindowEnv());
    ASSERT_EQ(search.Wait(20s), 0) << search.Output();
    ASSERT_FALSE(search.Lines().empty());
    window = search.Lines().front();
  }

  static std::unique_ptr<ChildProcess>& Xvfb() {
    static std::unique_ptr<ChildProcess> p;
    return p;
  }
  static std::string& Display() {
    static std::string d;
    return d;
  }
  static std::string& SkipReason() {
    static std::string s;
    return s;
  }

  sigiltest::TempFolder folder{"sigil-window-test"};
  const std::filesystem::path dir = folder.Path();
};

}  // namespace apptest
