// The stroke replay tool, through its entry point, as the front ends' library holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DrawingFixture.h"
#include "classify/ClassifyCommand.h"
#include "engine/gesture/TemplateWriter.h"
#include "game/drawing/GestureManager.h"

namespace drawtest {
namespace {

using engine::gesture::Point;

class ClassifyCommandTest : public DrawingFolders, public ::testing::Test {
 public:
  ClassifyCommandTest() { game::GestureManager::trainingSet.clear(); }
  ~ClassifyCommandTest() override { game::GestureManager::trainingSet.clear(); }

  std::string Write(const std::string& file, const std::vector<Point>& points) {
    std::string error;
    const std::filesystem::path path = data / file;
    EXPECT_TRUE(engine::gesture::WriteTemplateFile(path, points, "stroke", error)) << error;
    return path.string();
  }
  int Run(const std::vector<std::string>& args) {
    ::testing::internal::CaptureStdout();
    const int code = app::RunClassify(args);
    out = ::testing::internal::GetCapturedStdout();
    return code;
  }
  // The fields of the output line for `file`.
  std::vector<std::string> LineFor(const std::string& file) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(file + "\t", 0) != 0) continue;
      std::vector<std::string> fields;
      std::istringstream parts(line);
      for (std::string f; std::getline(parts, f, '\t');) fields.push_back(f);
      return fields;
    }
    return {};
  }
  std::string out;
};

// A small square drawn with y growing down, as the recorded files have it, in raw events a
// pixel or two apart: only the replay's sampling makes a trail of it.
std::vector<Point> RawSquare(float side) {
  std::vector<Point> pts;
  auto edge = [&](float x0, float y0, float x1, float y1) {
    for (int i = 0; i < 50; ++i) pts.push_back({x0 + (x1 - x0) * i / 50, y0 + (y1 - y0) * i / 50, 0});
  };
  edge(0, 0, side, 0);
  edge(side, 0, side, side);
  edge(side, side, 0, side);
  edge(0, side, 0, 0);
  pts.push_back({0, 0, 0});
  return pts;
}

TEST_F(ClassifyCommandTest, ReplaysEachFileAsOneTouchAndCountsTheElements) {
  const std::string square = Write("square.xml", RawSquare(100));
  // Upside down once y is flipped: an upright triangle in file terms is apex down on screen.
  const std::string tapped = Write("tap.xml", {{10, 10, 0}, {11, 10, 0}, {11, 11, 0}});
  const std::string missing = (data / "missing.xml").string();
  EXPECT_EQ(Run({"--scale", "3", square, tapped, missing, "--flip-y"}), 1);
  EXPECT_FALSE(game::GestureManager::trainingSet.empty());  // the shipped set, read as the game does

  const auto squareLine = LineFor(square);
  ASSERT_EQ(squareLine.size(), 4u) << out;
  EXPECT_EQ(squareLine[1], "earth");
  EXPECT_GT(std::stof(squareLine[2]), 0.9f);
  EXPECT_EQ(squareLine[3], "EARTH");
  EXPECT_EQ(LineFor(tapped), (std::vector<std::string>{tapped, "No match", "0.0000", "NONE"}));
  EXPECT_TRUE(LineFor(missing).empty());
  EXPECT_NE(out.find("EARTH\t1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("NONE\t1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("ELECTRIC\t0\n"), std::string::npos) << out;

  EXPECT_EQ(Run({square, "--scale"}), 2);
  EXPECT_EQ(Run({"--scale", "-1", square}), 2);
  EXPECT_EQ(Run({"--scale", "3x", square}), 2);
}

// Recorded events `msPerPoint` apart, y down, as the tablet files have them.
std::string Timed(const std::vector<Point>& points, float msPerPoint) {
  std::string xml = "<Gesture Name=\"timed\">\n";
  for (std::size_t i = 0; i < points.size(); ++i)
    xml += "<Point X=\"" + std::to_string(points[i].X) + "\" Y=\"" + std::to_string(points[i].Y) + "\" T=\"" +
           std::to_string(1000 + msPerPoint * static_cast<float>(i)) + "\"/>\n";
  return xml + "</Gesture>\n";
}

TEST_F(ClassifyCommandTest, TimedReplayGivesEachFrameOnlyWhereTheFingerIsThen) {
  // 201 events: at 20 ms apart the square takes 4 s and every frame samples it; flicked in
  // 40 ms, three frames see three places and the trail is no square.
  std::ofstream(data / "slow.xml") << Timed(RawSquare(100), 20);
  std::ofstream(data / "flick.xml") << Timed(RawSquare(100), 0.2f);
  const std::string slow = (data / "slow.xml").string(), flick = (data / "flick.xml").string();
  ASSERT_EQ(Run({"--scale", "3", "--timing", slow, flick}), 0);
  EXPECT_EQ(LineFor(slow).at(3), "EARTH") << out;
  EXPECT_NE(LineFor(flick).at(3), "EARTH") << out;
  // One point a frame, the flick is a square again.
  ASSERT_EQ(Run({"--scale", "3", flick}), 0);
  EXPECT_EQ(LineFor(flick).at(3), "EARTH") << out;

  // A clock that jumps ahead by ages and then runs back: the pause is replayed as a second,
  // the times that go back as none, and the square is still drawn (and the run ends).
  std::string jumpy = Timed(RawSquare(100), 20);
  const std::string at = "T=\"" + std::to_string(1000 + 20.0f * 100) + "\"";
  ASSERT_NE(jumpy.find(at), std::string::npos);
  jumpy.replace(jumpy.find(at), at.size(), "T=\"1e300\"");
  std::ofstream(data / "jumpy.xml") << jumpy;
  const std::string jump = (data / "jumpy.xml").string();
  ASSERT_EQ(Run({"--scale", "3", "--timing", jump}), 0);
  EXPECT_EQ(LineFor(jump).at(3), "EARTH") << out;
}

TEST_F(ClassifyCommandTest, APlayersKeptStrokesCastWithTheShippedSet) {
  // A check mark casts nothing with the shipped set; kept as the player's fire, it casts fire.
  std::vector<Point> check;
  for (int i = 0; i <= 40; ++i) check.push_back({static_cast<float>(i), static_cast<float>(i), 0});
  for (int i = 1; i <= 100; ++i) check.push_back({40.0f + i, 40.0f - 1.3f * i, 0});
  const std::string stroke = Write("check.xml", check);
  ASSERT_EQ(Run({"--scale", "3", stroke}), 0);
  ASSERT_EQ(LineFor(stroke).at(3), "NONE") << out;

  const std::filesystem::path player = root / "player";
  std::vector<Point> kept;
  for (const Point& p : check) kept.push_back({p.X * 3, -p.Y * 3, 0});  // as the screen has it: y up
  std::string error;
  ASSERT_TRUE(engine::gesture::WriteTemplateFile(player / "strokes" / "fire-1.xml", kept, "fire", error)) << error;
  game::GestureManager::trainingSet.clear();
  ASSERT_EQ(Run({"--scale", "3", "--flip-y", "--player-data", player.string(), stroke}), 0);
  EXPECT_EQ(LineFor(stroke).at(1), "fire") << out;
  EXPECT_EQ(LineFor(stroke).at(3), "FIRE") << out;
}

TEST_F(ClassifyCommandTest, BadFilesAndOptionsAreNamedOnStderr) {
  const std::string square = Write("square.xml", RawSquare(100));
  const std::string one = Write("one.xml", {{10, 10, 0}});
  const std::string wide = Write("wide.xml", {{-3e38f, 0, 0}, {3e38f, 10, 0}, {0, 3e38f, 0}});
  // More points than any hand draws, or far wider jumps than a finger makes: each point costs a
  // frame and each few pixels of path a dot. Refused before any of it is replayed.
  std::vector<Point> tap(10001, Point{5, 5, 0});
  const std::string tooLong = Write("toolong.xml", tap);
  std::vector<Point> scribble;
  for (int i = 0; i < 2000; ++i)
    scribble.push_back({static_cast<float>(i % 2) * 900, static_cast<float>(i % 3) * 900, 0});
  const std::string scribbled = Write("scribble.xml", scribble);
  std::filesystem::create_directories(data / "folder.xml");
  std::ofstream(data / "empty.xml").close();
  std::ofstream(data / "nopoints.xml") << "<Gesture Name=\"s\"></Gesture>";
  std::ofstream(data / "nan.xml") << "<Gesture Name=\"s\"><Point X=\"nan\" Y=\"0\"/></Gesture>";
  auto at = [&](const char* name) { return (data / name).string(); };
  struct Row {
    std::vector<std::string> args;
    int code;
    std::string says;  // on stderr, or on stdout for a file that replays
  };
  const Row rows[] = {
      {{}, 2, "sigilcast --classify: no stroke files given"},
      {{"--flip-y"}, 2, "sigilcast --classify: no stroke files given"},
      {{"--bogus", square},
       2,
       "sigilcast --classify: unknown option \"--bogus\" (--flip-y, --scale K, --timing, --resources DIR, "
       "--player-data DIR)"},
      {{"--resources", at("missing"), square}, 2, "--resources needs a folder, not \"" + at("missing") + "\""},
      {{square, "--player-data"}, 2, "sigilcast --classify: --player-data needs a folder"},
      {{square, "--scale"}, 2, "sigilcast --classify: --scale needs a positive number"},
      {{"--scale", "0", square}, 2, "--scale needs a positive number, not \"0\""},
      {{"--scale", "nan", square}, 2, "--scale needs a positive number, not \"nan\""},
      {{"--scale", "1e99", square}, 2, "--scale needs a positive number, not \"1e99\""},
      {{at("missing.xml"), square}, 1, at("missing.xml") + ": cannot open the template file"},
      {{at("folder.xml"), square}, 1, at("folder.xml") + ": a folder, not a template file"},
      {{at("empty.xml"), square}, 1, at("empty.xml") + ": not well-formed XML"},
      {{at("nopoints.xml"), square}, 1, at("nopoints.xml") + ": no points"},
      {{at("nan.xml"), square}, 1, at("nan.xml") + ": <Point> 1 (byte 19) has X = \"nan\", which is not a number"},
      {{tooLong, square}, 1, tooLong + ": 10001 points; a stroke file holds at most 10000"},
      {{scribbled, square}, 1, scribbled + ": a path of 3036931 px on screen; a stroke runs at most 1000000 px"},
      {{wide, square}, 1, wide + ": a path of 1.02426e+39 px on screen"},
      {{one}, 0, one + "\tNo match\t0.0000\tNONE"},
  };
  for (const Row& row : rows) {
    ::testing::internal::CaptureStderr();
    const int code = Run(row.args);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, row.code) << err;
    EXPECT_NE((row.code == 0 ? out : err).find(row.says), std::string::npos)
        << "got: " << err << out << "\nwanted: " << row.says;
    // A bad file is skipped and the good one after it still replays.
    if (row.code == 1) {
      EXPECT_EQ(LineFor(square).size(), 4u) << out;
    }
  }
}

}  // namespace
}  // namespace drawtest
