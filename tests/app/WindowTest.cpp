// The real window on a virtual display: the demo scene's picture (3D in the right places and
// lit from the right side, UI where its rects say), a click through xdotool reaching the
// button's bound method, and the fall-back to headless where there is no display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "WindowFixture.h"

namespace {

using apptest::ChildProcess;
using apptest::Env;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  // Pixel (x, y), y counted from the top as in the file.
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
  // How many pixels of the rect pass `test`, over how many there are.
  template <class F>
  double Share(int x0, int y0, int x1, int y1, F test) const {
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++all)
        if (test(At(x, y))) ++hits;
    return all ? static_cast<double>(hits) / all : 0;
  }
};

std::optional<Picture> LoadPng(const fs::path& file) {
  int w, h, n;
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 3);
  if (!data) return std::nullopt;
  Picture p{w, h, std::vector<unsigned char>(data, data + static_cast<std::size_t>(w) * h * 3)};
  stbi_image_free(data);
  return p;
}

class WindowTest : public apptest::WindowFixture {
 public:
  static void SetUpTestSuite() { StartDisplay("1024x1280x24"); }

 protected:
  std::vector<std::string> Sigilcast(std::vector<std::string> args) const {
    args.insert(args.begin(), {SIGILCAST_EXE, "--scene", "DesktopDemo", "--data-dir", (dir / "data").string()});
    return args;
  }
};

bool Red(const unsigned char* p) { return p[0] > 170 && p[1] < 90 && p[2] < 90; }
bool Magenta(const unsigned char* p) { return p[0] > 230 && p[1] < 30 && p[2] > 230; }
bool Yellow(const unsigned char* p) { return p[0] > 230 && p[1] > 230 && p[2] < 40; }
bool White(const unsigned char* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }
bool Blue(const unsigned char* p) { return p[2] > p[0] + 60 && p[2] > p[1] + 40; }
bool Green(const unsigned char* p) { return p[1] > p[0] + 60 && p[1] > p[2] + 60; }

// Places in the demo's 540 × 960 picture (y from the top). The UI follows from the canvas
// (1080 × 1920 reference, so half scale); the 3D places from the camera at (0, 2.4, -6.5).
TEST_F(WindowTest, DemoPictureShowsTheSceneLitFromTheSunAndTheUiWhereItsRectsAre) {
  const fs::path png = dir / "demo.png";
  ChildProcess run(Sigilcast({"--screenshot", png.string(), "--frames", "30"}), WindowEnv());
  ASSERT_EQ(run.Wait(60s), 0) << run.Output();
  const auto pic = LoadPng(png);
  ASSERT_TRUE(pic) << "no picture at " << png;
  ASSERT_EQ(pic->width, 540);
  ASSERT_EQ(pic->height, 960);

  double sum = 0, sumSq = 0;
  for (unsigned char c : pic->rgb) sum += c, sumSq += static_cast<double>(c) * c;
  const double mean = sum / pic->rgb.size();
  EXPECT_GT(std::sqrt(sumSq / pic->rgb.size() - mean * mean), 25.0) << "a picture of one flat colour";

  // The red crate straight ahead shows its sunlit front: a culling or winding mistake would
  // show the inside of its far faces, in shadow.
  EXPECT_GT(pic->Share(240, 540, 300, 580, Red), 0.95);
  // Left is left: the blue pillar stands at x = -1.3, the green orb at x = +1.3.
  EXPECT_GT(pic->Share(95, 420, 145, 520, Blue), 0.9);
  EXPECT_GT(pic->Share(385, 520, 430, 560, Green), 0.9);
  // The sky is bluer at the top than at the horizon.
  const unsigned char *top = pic->At(270, 3), *horizon = pic->At(270, 300);
  EXPECT_GT(top[2] - top[0], horizon[2] - horizon[0] + 30);

  // The bar: 960 × 60 at (60, 400) from the bottom left, filled 60% from the left.
  EXPECT_GT(pic->Share(34, 733, 312, 757, Magenta), 0.99);
  EXPECT_EQ(pic->Share(324, 733, 506, 757, Magenta), 0.0);
  // The dial: 200 × 200 at the bottom right, filled three quarters clockwise from the bottom,
  // so its lower right quarter is empty.
  EXPECT_GT(pic->Share(425, 615, 455, 645, Yellow), 0.95);
  EXPECT_GT(pic->Share(425, 655, 455, 685, Yellow), 0.95);
  EXPECT_EQ(pic->Share(466, 656, 496, 686, Yellow), 0.0);
  // The title's white letters sit in the top band, centred.
  EXPECT_GT(pic->Share(150, 40, 390, 90, White), 0.15);
  EXPECT_EQ(pic->Share(0, 40, 140, 90, White), 0.0);
}

TEST_F(WindowTest, AClickOnTheButtonReachesTheMethodItIsBoundTo) {
  ChildProcess game(Sigilcast({"--log"}), WindowEnv());
  std::string window;
  ASSERT_NO_FATAL_FAILURE(FindGameWindow(game, window));

  auto click = [&](int x, int y) {
    Xdo({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "sleep", "0.2", "mousedown", "1",
         "sleep", "0.2", "mouseup", "1"});
  };
  click(270, 300);  // the sky: no button there
  click(270, 847);  // the middle of the button, 520 × 130 at 160 up from the bottom centre
  ASSERT_TRUE(game.WaitForLine("log: clicked: Tap me", 10s)) << game.Output();
  std::this_thread::sleep_for(300ms);
  std::size_t clicks = 0;
  for (const auto& line : game.Lines()) clicks += line.find("clicked:") != std::string::npos;
  EXPECT_EQ(clicks, 1u) << game.Output();

  game.Signal(SIGTERM);  // SDL turns it into a quit
  EXPECT_EQ(game.Wait(20s), 0) << game.Output();
}

TEST(NoDisplay, FallsBackToHeadlessWithOneLineSayingSo) {
  const Env noDisplay{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}};
  const sigiltest::TempFolder folder("sigil-nodisplay");
  const fs::path data = folder.Path();
  ChildProcess fallback({SIGILCAST_EXE, "--frames", "10", "--data-dir", data.string()}, noDisplay);
  ASSERT_EQ(fallback.Wait(30s), 0) << fallback.Output();
  ChildProcess headless({SIGILCAST_EXE, "--headless", "--autoplay", "--frames", "10", "--data-dir", data.string()},
                        noDisplay);
  ASSERT_EQ(headless.Wait(30s), 0) << headless.Output();
  std::vector<std::string> lines = fallback.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("running headless"), std::string::npos) << fallback.Output();
  lines.erase(lines.begin());
  // Then exactly what --headless --autoplay prints, but for the wall-clock time.
  auto withoutWall = [](std::vector<std::string> l) {
    std::erase_if(l, [](const std::string& s) { return s.rfind("wall:", 0) == 0 || s.rfind("summary:", 0) == 0; });
    return l;
  };
  EXPECT_EQ(withoutWall(lines), withoutWall(headless.Lines()));

  ChildProcess picture({SIGILCAST_EXE, "--screenshot", (data / "x.png").string(), "--data-dir", data.string()},
                       noDisplay);
  EXPECT_EQ(picture.Wait(30s), 1);
  EXPECT_NE(picture.Output().find("no screenshot"), std::string::npos) << picture.Output();
}

}  // namespace
