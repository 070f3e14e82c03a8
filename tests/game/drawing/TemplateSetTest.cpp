// The template set against strokes people draw, as a new player meets it: each recorded writer
// of the study (rectangles, circles and triangles, and 13 shapes that must not cast) against the
// set chosen without them (tests/data/gestures/folds/), and the hand-like Zs and spirals of
// tests/data/gestures/, replayed through the draw surface exactly as `--classify` does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "classify/ClassifyCommand.h"
#include "game/drawing/GestureManager.h"
#include "support/HumanStrokes.h"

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

// Replays `files` as one --classify run (y flipped, `scale` times the size) and tallies each shape.
// `resources` holds the set's Data/Old/ (empty: the shipped set).
std::map<std::string, Tally> Replay(const std::vector<std::string>& files, const std::string& resources = "",
                                    const std::string& scale = "3") {
  game::GestureManager::trainingSet.clear();
  std::vector<std::string> args = {"--flip-y", "--scale", scale};
  if (!resources.empty()) args.insert(args.end(), {"--resources", resources});
  args.insert(args.end(), files.begin(), files.end());
  ::testing::internal::CaptureStdout();
  const int code = app::RunClassify(args);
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

// Each writer's fold: "s01 shipped" or "s05 <set>", the set under folds/<set>/.
std::map<std::string, std::string> Folds(const fs::path& folder) {
  std::map<std::string, std::string> folds;
  std::ifstream in(folder / "folds.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream parts(line);
    std::string writer, set;
    parts >> writer >> set;
    folds[writer] = set == "shipped" ? "" : (folder / set).string();
  }
  return folds;
}

TEST(TemplateSetTest, EachWriterCastsWithTheSetChosenWithoutThemAndStrayShapesRarelyCast) {
  SKIP_WITHOUT_HUMAN_STROKES();
  const fs::path human = gesturetest::HumanStrokeDir();
  const std::map<std::string, std::string> folds =
      Folds(fs::path(SIGIL_SOURCE_DIR) / "tests" / "data" / "gestures" / "folds");
  ASSERT_EQ(folds.size(), 5u) << "one fold per writer";
  std::map<std::string, Tally> tallies;
  Tally smaller;  // the element shapes drawn 40% smaller
  std::size_t replayed = 0;
  for (const auto& [writer, resources] : folds) {
    const std::vector<std::string> files = XmlFiles(human / writer);
    replayed += files.size();
    for (const auto& [shape, t] : Replay(files, resources)) {
      Tally& all = tallies[shape];
      all.strokes += t.strokes, all.right += t.right, all.wrong += t.wrong, all.nothing += t.nothing;
    }
    std::vector<std::string> elementFiles;
    for (const std::string& f : files)
      if (kElementOf.count(ShapeOf(f))) elementFiles.push_back(f);
    for (const auto& [shape, t] : Replay(elementFiles, resources, "1.8"))
      smaller.strokes += t.strokes, smaller.right += t.right, smaller.wrong += t.wrong;
  }
  ASSERT_EQ(replayed, 2400u) << "five writers, three speeds, 16 shapes, 10 of each";

  Tally elements;
  for (const char* shape : {"rectangle", "circle", "triangle"}) {
    ExpectCast(tallies, shape, 150);
    const Tally& t = tallies[shape];
    elements.strokes += t.strokes, elements.right += t.right, elements.wrong += t.wrong;
  }
  // All three together: at least 99% right, at most 0.5% wrong.
  EXPECT_GE(elements.right * 100, elements.strokes * 99) << Describe("element shapes", elements);
  EXPECT_LE(elements.wrong * 1000, elements.strokes * 5) << Describe("element shapes", elements);
  // Smaller, as in a phone's window: at least 98% right, at most 1% wrong.
  EXPECT_EQ(smaller.strokes, 450);
  EXPECT_GE(smaller.right * 100, smaller.strokes * 98) << Describe("element shapes at scale 1.8", smaller);
  EXPECT_LE(smaller.wrong * 100, smaller.strokes * 1) << Describe("element shapes at scale 1.8", smaller);

  // Stray strokes: at most 3% cast anything, and no one shape more than 10% of the time.
  Tally stray;
  std::ostringstream casts;
  for (const auto& [shape, t] : tallies) {
    if (kElementOf.count(shape)) continue;
    stray.strokes += t.strokes;
    stray.wrong += t.wrong;
    if (t.wrong) casts << ' ' << shape << ' ' << t.wrong;
    EXPECT_LE(t.wrong * 100, t.strokes * 10) << Describe(shape, t);
  }
  EXPECT_EQ(stray.strokes, 13 * 150);
  EXPECT_LE(stray.wrong * 100, stray.strokes * 3) << "stray casts:" << casts.str();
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

// The kinematic model's Zs and spirals (tools/synth_strokes.py, a seed no template came from),
// at both sizes a player draws.
TEST(TemplateSetTest, KinematicZsAndSpiralsCastWaterAndElectricAtBothSizes) {
  const std::vector<std::string> files = XmlFiles(fs::path(SIGIL_SOURCE_DIR) / "tests" / "data" / "gestures" / "synth");
  ASSERT_EQ(files.size(), 120u) << "three speeds, 20 Zs and 20 spirals each";
  for (const char* scale : {"3", "1.8"}) {
    game::GestureManager::trainingSet.clear();
    std::vector<std::string> args = {"--flip-y", "--scale", scale};
    args.insert(args.end(), files.begin(), files.end());
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(app::RunClassify(args), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    int right[2] = {0, 0}, wrong[2] = {0, 0};
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      const bool z = line.find("/z") != std::string::npos && line.find("/spiral") == std::string::npos;
      const auto tab = line.rfind('\t');
      if (tab == std::string::npos || line.find(".xml") == std::string::npos) continue;
      const std::string cast = line.substr(tab + 1);
      if (cast == (z ? "WATER" : "ELECTRIC"))
        ++right[z];
      else if (cast != "NONE")
        ++wrong[z];
    }
    // The two together at least 98% right and at most 1% wrong; each at least 95% right.
    EXPECT_GE((right[0] + right[1]) * 100, 120 * 98)
        << "at scale " << scale << ": " << right[1] << " Zs and " << right[0] << " spirals of 60 each";
    EXPECT_LE((wrong[0] + wrong[1]) * 100, 120 * 1) << "at scale " << scale;
    for (int z = 0; z < 2; ++z)
      EXPECT_GE(right[z] * 100, 60 * 95) << (z ? "Zs" : "spirals") << " at scale " << scale << ": " << right[z];
  }
  game::GestureManager::trainingSet.clear();
}

}  // namespace
}  // namespace drawtest
