// The gesture lab in a real window on a virtual display: a triangle drawn with the mouse and T
// recognise it, a name typed into the "Add as" field (its letters stay in the field) and S save
// the next drawing as a template file in the data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "WindowFixture.h"

namespace {

using apptest::ChildProcess;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

class GestureLabWindowTest : public apptest::WindowFixture {
 public:
  static void SetUpTestSuite() {
#ifndef SIGIL_HAS_GESTURE_LAB
    SkipReason() = "built without Dear ImGui, so there is no gesture lab";
    return;
#endif
    StartDisplay("800x1100x24");
  }

 protected:
  // A closed triangle in the draw area (the left two thirds of the 540 × 960 window), pressed
  // at one corner and released there, with a few moves along each side.
  void DrawTriangle() {
    const int corners[4][2] = {{60, 500}, {180, 200}, {300, 500}, {60, 500}};
    std::vector<std::string> args{"mousemove", "--window", window, "60", "500", "sleep", "0.1", "mousedown", "1"};
    for (int side = 0; side < 3; ++side)
      for (int step = 1; step <= 4; ++step) {
        const int x = corners[side][0] + (corners[side + 1][0] - corners[side][0]) * step / 4;
        const int y = corners[side][1] + (corners[side + 1][1] - corners[side][1]) * step / 4;
        args.insert(args.end(),
                    {"sleep", "0.04", "mousemove", "--window", window, std::to_string(x), std::to_string(y)});
      }
    args.insert(args.end(), {"sleep", "0.1", "mouseup", "1", "sleep", "0.2"});
    Xdo(args);
  }

  std::string window;
};

TEST_F(GestureLabWindowTest, DrawnTriangleIsRecognisedWithTAndSavedUnderTheTypedNameWithS) {
  const fs::path data = dir / "data";  // not there yet: the lab makes it
  ChildProcess lab({SIGILCAST_EXE, "--gesture-lab", "--data-dir", data.string(), "--log"}, WindowEnv());
  ASSERT_NO_FATAL_FAILURE(FindGameWindow(lab, window));

  DrawTriangle();
  Xdo({"key", "--window", window, "t"});
  ASSERT_TRUE(lab.WaitForLine("log: Line Test", 10s)) << lab.Output();

  // The field at (370, 86), 160 × 32: a click gives it the keys, so the t and s of the name
  // are typed, not pressed for the screen; Return lets them go again.
  Xdo({"mousemove", "--window", window, "450", "102", "click", "1", "sleep", "0.2"});
  Xdo({"type", "--window", window, "--delay", "40", "test"});
  Xdo({"key", "--window", window, "Return", "sleep", "0.2"});
  DrawTriangle();
  Xdo({"key", "--window", window, "s"});
  ASSERT_TRUE(lab.WaitForLine("log: Kayit ediliyor", 10s)) << lab.Output();
  std::this_thread::sleep_for(300ms);

  const auto lines = lab.Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l == "log: Line Test"; }), 1)
      << lab.Output();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l == "log: Kayit ediliyor"; }),
            1)
      << lab.Output();

  std::vector<fs::path> saved;
  for (const auto& entry : fs::directory_iterator(data)) saved.push_back(entry.path());
  ASSERT_EQ(saved.size(), 1u) << lab.Output();
  EXPECT_TRUE(std::regex_match(saved[0].filename().string(), std::regex("test-[0-9]+\\.xml"))) << saved[0];
  std::ifstream in(saved[0]);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("<Gesture Name = \"test\">"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("<Point"), std::string::npos) << text.str() << lab.Output();

  lab.Signal(SIGTERM);
  EXPECT_EQ(lab.Wait(20s), 0) << lab.Output();
}

}  // namespace
