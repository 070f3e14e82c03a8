// A real game in a real window, played the way a person plays it: the game's scene on a fresh
// data folder, a tap on Start, a square drawn with the mouse on the draw area; the game's own
// log says earth was cast and the first enemy died, and a grab of the window shows the fight
// with the HUD in its place.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "WindowFixture.h"
#include "desktop/Screenshot.h"

namespace {

using apptest::ChildProcess;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;

// The window's pixels as the X server holds them, RGB rows top first.
struct Grab {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
  double Deviation(int x0, int y0, int x1, int y1) const {
    double sum = 0, sumSq = 0, n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int c = 0; c < 3; ++c, ++n) sum += At(x, y)[c], sumSq += static_cast<double>(At(x, y)[c]) * At(x, y)[c];
    const double mean = sum / n;
    return std::sqrt(sumSq / n - mean * mean);
  }
  template <class F>
  double Share(int x0, int y0, int x1, int y1, F test) const {
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++all) hits += test(At(x, y));
    return all ? static_cast<double>(hits) / all : 0;
  }
};

std::optional<Grab> GrabWindow(const std::string& display, unsigned long window) {
  ::Display* d = XOpenDisplay(display.c_str());
  if (!d) return std::nullopt;
  XWindowAttributes a;
  std::optional<Grab> g;
  if (XGetWindowAttributes(d, window, &a))
    if (XImage* image = XGetImage(d, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                                  AllPlanes, ZPixmap)) {
      g = Grab{a.width, a.height, {}};
      g->rgb.reserve(static_cast<std::size_t>(a.width) * a.height * 3);
      for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
          const unsigned long p = XGetPixel(image, x, y);
          g->rgb.insert(g->rgb.end(), {static_cast<std::uint8_t>((p & image->red_mask) >> 16),
                                       static_cast<std::uint8_t>((p & image->green_mask) >> 8),
                                       static_cast<std::uint8_t>(p & image->blue_mask)});
        }
      XDestroyImage(image);
    }
  XCloseDisplay(d);
  return g;
}

class PlayTest : public apptest::WindowFixture {
 public:
  static void SetUpTestSuite() { StartDisplay("1024x1280x24"); }
};

// A square as a finger draws it: down at a corner, eight moves a side about 30 ms apart, up.
std::vector<std::string> SquareStroke(const std::string& window, int left, int top, int side) {
  const auto move = [&](int x, int y) {
    return std::vector<std::string>{"mousemove", "--window", window, std::to_string(x), std::to_string(y)};
  };
  std::vector<std::string> args = move(left, top);
  args.insert(args.end(), {"mousedown", "1"});
  const int corners[5][2] = {
      {left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}, {left, top}};
  for (int c = 0; c < 4; ++c)
    for (int i = 1; i <= 8; ++i) {
      const int x = corners[c][0] + (corners[c + 1][0] - corners[c][0]) * i / 8;
      const int y = corners[c][1] + (corners[c + 1][1] - corners[c][1]) * i / 8;
      args.insert(args.end(), {"sleep", "0.03"});
      const auto m = move(x, y);
      args.insert(args.end(), m.begin(), m.end());
    }
  args.insert(args.end(), {"mouseup", "1"});
  return args;
}

TEST_F(PlayTest, StartThenASquareCastsEarthAndTheFirstEnemyDies) {
  ChildProcess game({SIGILCAST_EXE, "--scene", "Main", "--log", "--data-dir", (dir / "data").string()}, WindowEnv());
  std::string window;
  ASSERT_NO_FATAL_FAILURE(FindGameWindow(game, window));

  // Start: 520 × 130 reference pixels, its centre 520 up from the bottom (258 of 960 here).
  Xdo({"mousemove", "--window", window, "270", "702", "sleep", "0.2", "mousedown", "1", "sleep", "0.1", "mouseup",
       "1"});
  ASSERT_TRUE(game.WaitForLine("\"event\":\"started\",\"level\":1", 10s)) << game.Output();
  std::this_thread::sleep_for(1s);

  // The draw area is the lower 40 % of the window: below y = 576. The boulder may miss an
  // enemy still far off, so the square is drawn again until one dies, a few times at most.
  bool cast = false, died = false;
  for (int attempt = 0; attempt < 4 && !died; ++attempt) {
    Xdo(SquareStroke(window, 170, 660, 200));
    cast = game.WaitForLine("log: cast: EARTH", 4s).has_value() || cast;
    died = game.WaitForLine("log: enemy died: ", 5s).has_value();
  }
  EXPECT_TRUE(cast) << "no earth cast from the square\n" << game.Output();
  EXPECT_TRUE(died) << "the first enemy never died\n" << game.Output();

  const auto grab = GrabWindow(Display(), std::stoul(window));
  ASSERT_TRUE(grab) << "the window cannot be grabbed";
  ASSERT_EQ(grab->width, kWidth);
  ASSERT_EQ(grab->height, kHeight);
  std::string error;
  const fs::path picture = dir / "play.png";
  EXPECT_TRUE(app::desktop::WritePng(picture, grab->width, grab->height, grab->rgb, error)) << error;
  EXPECT_GT(grab->Deviation(0, 0, kWidth, kHeight), 25.0) << "a blank picture";
  // The HUD of the fight across the top: the level's progress bar from the level number on
  // the left to the star on the right, Restart in the top right corner; the sky behind them,
  // and the menu's Start button gone from where it was.
  const auto near = [](int r, int g, int b) {
    return [=](const std::uint8_t* p) { return std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) < 30; };
  };
  EXPECT_GT(grab->Share(130, 104, 410, 116, near(70, 77, 118)), 0.9) << "the progress bar";
  const auto numberBlue = [](const std::uint8_t* p) { return p[2] > 200 && p[0] < 90; };
  EXPECT_GT(grab->Share(66, 100, 74, 120, numberBlue), 0.9) << "the level number's disc";
  const auto starOrange = [](const std::uint8_t* p) { return p[0] > 230 && p[1] > 100 && p[1] < 180 && p[2] < 80; };
  EXPECT_GT(grab->Share(446, 106, 454, 114, starOrange), 0.9) << "the star at the bar's end";
  EXPECT_GT(grab->Share(400, 28, 510, 66, near(38, 46, 76)), 0.5) << "the Restart button";
  const auto sky = [](const std::uint8_t* p) { return p[2] > p[0] + 20 && p[2] > 150; };
  EXPECT_GT(grab->Share(0, 290, kWidth, 330, sky), 0.8);
  const auto startBlue = [](const std::uint8_t* p) { return p[2] > 200 && p[0] < 90 && p[1] < 150; };
  EXPECT_LT(grab->Share(150, 670, 390, 730, startBlue), 0.05);

  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(20s), 0) << game.Output();
}

}  // namespace
