// The shipped template set against strokes people draw: the recorded human strokes of the study
// (rectangles, circles and triangles, and 13 shapes that must not cast) and the hand-like Zs and
// spirals of tests/data/gestures/, replayed through the draw surface exactly as `--classify` does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// ClassifyCommandTest.cpp compiles the replay tool into this program already: this copy gets its
// own name so the two do not collide at link time.
#define RunClassify RunClassifyForTemplateSet
#define ClassifyFiles ClassifyFilesForTemplateSet
#include "app/classify/ClassifyCommand.cpp"
#undef ClassifyFiles
#undef RunClassify
#include "game/drawing/GestureManager.h"

namespace drawtest {
namespace {

namespace fs = std::filesystem;

struct Tally {
  int strokes = 0, right = 0, wrong = 0, nothing = 0;
};

std::vector<std::string> XmlFiles(const fs::path& folder) {
  std::vector<std::string> files;
  if (fs::is_directory(folder))
    for (const auto& e : fs::recursive_directory_iterator(folder))
      if (e.is_regular_file() && e.path().extension() == ".xml") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// The shape a stroke file draws: its name less the number, "rectangle07.xml" -> "rectangle".
std::string ShapeOf(const std::string& file) {
  std::string stem = fs::path(file).stem().string();
  while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
  return stem;
}

const std::map<std::string, std::string> kElementOf = {
    {"rectangle", "EARTH"}, {"circle", "AIR"}, {"triangle", "FIRE"}, {"z", "WATER"}, {"spiral", "ELECTRIC"}};

// Replays `files` as one --classify run (y flipped, three times the size) and tallies each shape.
std::map<std::string, Tally> Replay(const std::vector<std::string>& files) {
  game::GestureManager::trainingSet.clear();
  std::vector<std::string> args = {"--flip-y", "--scale", "3"};
  args.insert(args.end(), files.begin(), files.end());
  ::testing::internal::CaptureStdout();
  const int code = app::RunClassifyForTemplateSet(args);
  const std::string out = ::testing::internal::GetCapturedStdout();
  game::GestureManager::trainingSet.clear();
  EXPECT_EQ(code, 0) << "some stroke file could not be read";

  std::map<std::string, Tally> tallies;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string f; std::getline(parts, f, '\t');) fields.push_back(f);
    if (fields.size() != 4) continue;  // the closing counts
    const std::string shape = ShapeOf(fields[0]);
    const auto wanted = kElementOf.find(shape);
    Tally& t = tallies[shape];
    ++t.strokes;
    if (fields[3] == "NONE")
      ++t.nothing;
    else if (wanted != kElementOf.end() && fields[3] == wanted->second)
      ++t.right;
    else
      ++t.wrong;
  }
  return tallies;
}

std::string Describe(const std::string& shape, const Tally& t) {
  std::ostringstream s;
  s << shape << ": " << t.right << " right, " << t.wrong << " wrong, " << t.nothing << " nothing of " << t.strokes;
  return s.str();
}

// At least 97% cast the shape's element, at most 1% another one.
void ExpectCast(const std::map<std::string, Tally>& tallies, const std::string& shape, int atLeast) {
  const auto it = tallies.find(shape);
  ASSERT_NE(it, tallies.end()) << "no " << shape << " strokes replayed";
  const Tally& t = it->second;
  EXPECT_GE(t.strokes, atLeast) << shape;
  EXPECT_GE(t.right * 100, t.strokes * 97) << Describe(shape, t);
  EXPECT_LE(t.wrong * 100, t.strokes * 1) << Describe(shape, t);
}

TEST(TemplateSetTest, HumanStrokesCastTheirElementAndStrayShapesRarelyCastAnything) {
  const std::vector<std::string> files = XmlFiles(fs::path(SIGIL_SHARED_DIR) / "gestures" / "unistroke-dev");
  ASSERT_EQ(files.size(), 2400u) << "five writers, three speeds, 16 shapes, 10 of each";
  const std::map<std::string, Tally> tallies = Replay(files);

  for (const char* shape : {"rectangle", "circle", "triangle"}) ExpectCast(tallies, shape, 150);
  Tally stray;
  std::ostringstream casts;
  for (const auto& [shape, t] : tallies) {
    if (kElementOf.count(shape)) continue;
    stray.strokes += t.strokes;
    stray.wrong += t.wrong;
    if (t.wrong) casts << ' ' << shape << ' ' << t.wrong;
  }
  EXPECT_EQ(stray.strokes, 13 * 150);
  EXPECT_LE(stray.wrong * 100, stray.strokes * 10) << "stray casts:" << casts.str();
}

TEST(TemplateSetTest, HandLikeZsAndSpiralsCastWaterAndElectric) {
  const fs::path folder = fs::path(SIGIL_SOURCE_DIR) / "tests" / "data" / "gestures";
  std::vector<std::string> files = XmlFiles(folder / "z");
  const std::vector<std::string> spirals = XmlFiles(folder / "spiral");
  files.insert(files.end(), spirals.begin(), spirals.end());
  const std::map<std::string, Tally> tallies = Replay(files);
  ExpectCast(tallies, "z", 30);
  ExpectCast(tallies, "spiral", 30);
}

}  // namespace
}  // namespace drawtest
