// Classification: score formula, "No match" rules, ties, invariance, and the shipped classifier held to
// the reference bit for bit over random strokes and the recorded human strokes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/gesture/Classifier.h"
#include "engine/gesture/ReferenceClassifier.h"
#include "support/HumanStrokes.h"

using namespace engine::gesture;

namespace {

std::vector<Point> Polyline(std::initializer_list<std::pair<float, float>> corners, int pointsPerSide) {
  std::vector<Point> out;
  auto it = corners.begin();
  auto previous = *it++;
  out.push_back({previous.first, previous.second, 0});
  for (; it != corners.end(); previous = *it++) {
    for (int k = 1; k <= pointsPerSide; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(pointsPerSide);
      out.push_back(
          {previous.first + t * (it->first - previous.first), previous.second + t * (it->second - previous.second), 0});
    }
  }
  return out;
}

std::vector<Template> Shapes() {
  return {
      Template(Polyline({{0, 0}, {0, 100}}, 20), "vertical"),
      Template(Polyline({{0, 0}, {100, 0}}, 20), "horizontal"),
      Template(Polyline({{0, 0}, {100, 0}, {50, 87}, {0, 0}}, 10), "fire"),
      Template(Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 10), "earth"),
  };
}

// Same class, same score bits, from both classifiers.
void ExpectResult(const Template& candidate, const std::vector<Template>& templates, const std::string& name,
                  float score) {
  for (const Result& r : {Classify(candidate, templates), ClassifyReference(candidate, templates)}) {
    EXPECT_EQ(r.ClassName, name);
    EXPECT_EQ(r.Score, score);
  }
}

TEST(Classifier, ScoreIsOneMinusHalfTheDistanceClampedAtZero) {
  const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {0.2f, 0.9f}, {1.0f, 0.5f}, {2.0f, 0.0f}, {3.5f, 0.0f}};
  for (const auto& [distance, score] : cases) EXPECT_EQ(ScoreFromDistance(distance), score) << distance;
}

TEST(Classifier, NothingToNameGivesNoMatchWithScoreZero) {
  const Template stroke(Polyline({{0, 0}, {100, 0}}, 20), {});
  ExpectResult(stroke, {}, "No match", 0.0f);

  std::vector<Template> unnamedBest = Shapes();
  unnamedBest.emplace_back(Polyline({{0, 0}, {100, 0}}, 20), "");
  unnamedBest.insert(unnamedBest.begin(), unnamedBest.back());
  ExpectResult(stroke, unnamedBest, "No match", 0.0f);

  for (const auto& dot : {std::vector<Point>{{40, 40, 0}, {40, 40, 0}}, std::vector<Point>{{7, 7, 0}}}) {
    const Template candidate(dot, {});
    ExpectResult(candidate, Shapes(), "No match", 0.0f);
    EXPECT_TRUE(std::isfinite(FindBestMatch(candidate, Shapes()).Distance));
  }
}

TEST(Classifier, TwoPointStrokeIsClassified) {
  const Template candidate(std::vector<Point>{{10, 300, 0}, {250, 300, 0}}, {});
  const Result r = Classify(candidate, Shapes());
  EXPECT_EQ(r.ClassName, "horizontal");
  EXPECT_GT(r.Score, 0.99f);
  EXPECT_EQ(r.Score, ClassifyReference(candidate, Shapes()).Score);
}

TEST(Classifier, EqualDistancesGoToTheEarliestTemplate) {
  const std::vector<Point> triangle = Polyline({{0, 0}, {100, 0}, {50, 87}, {0, 0}}, 10);
  const Template candidate(Polyline({{0, 0}, {100, 0}, {50, 80}, {0, 0}}, 12), {});
  std::vector<Template> templates = Shapes();
  templates.emplace_back(triangle, "second fire");  // same points as "fire" at index 2

  const Match m = FindBestMatch(candidate, templates);
  EXPECT_EQ(m.Index, 2);
  EXPECT_EQ(m.Index, FindBestMatchReference(candidate, templates).Index);

  // Far apart too, across the classifier's ordering blocks.
  std::vector<Template> many;
  for (int i = 0; i < 150; ++i) many.push_back(Shapes()[i % 2]);
  many[140] = Template(triangle, "late");
  many[70] = Template(triangle, "early");
  EXPECT_EQ(Classify(candidate, many).ClassName, "early");
  EXPECT_EQ(ClassifyReference(candidate, many).ClassName, "early");
}

TEST(Classifier, GreedyStepTakesTheFirstOfEquallyNearPoints) {
  // Dots on separate strokes have no path: the cloud is the first point and 31 copies of the last.
  // Template: P = (-0.5, 0), then Q = (0.5, 0). Candidate: c0 = (-0.5, -2/3), then c1 = (0, 1/3), which
  // is exactly as far from P as from Q. Matching c1 to P, the first of the two, pushes c0 onto Q in
  // every candidate-to-template pass but the first; the best pass is then template to candidate from
  // start 0: 13/36 * (1 + sum of weights 1..30) + 1/32 * 13/9 = 6903/1152. Taking the last of equal
  // points instead would leave P to c0 and come in lower.
  const std::vector<Template> templates{Template(std::vector<Point>{{0, 0, 0}, {1, 0, 1}}, "pq")};
  const Template candidate(std::vector<Point>{{0, 0, 0}, {4, 4, 1}, {2, 4, 2}}, {});
  const float expected = 6903.0f / 1152.0f;
  EXPECT_NEAR(FindBestMatchReference(candidate, templates).Distance, expected, 1e-5f);
  EXPECT_NEAR(FindBestMatch(candidate, templates).Distance, expected, 1e-5f);
}

TEST(Classifier, DoubleSizeAndShiftedStrokeScoresTheSame) {
  const std::vector<Point> stroke =
      gesturetest::LoadHumanStroke(gesturetest::HumanStrokeDir() / "s02/slow/pigtail04.xml").Points;
  std::vector<Point> moved;
  for (const Point& p : stroke) moved.push_back({p.X * 2.0f - 400.0f, p.Y * 2.0f + 90.0f, p.StrokeID});

  const Result a = Classify(Template(stroke, {}), Shapes());
  const Result b = Classify(Template(moved, {}), Shapes());
  EXPECT_EQ(a.ClassName, b.ClassName);
  EXPECT_NEAR(a.Score, b.Score, 1e-5f);
}

// --- the shipped classifier against the reference -------------------------------------------------

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Same template and same distance bits; the names and scores follow from these the same way in both.
void ExpectSameAsReference(const Template& candidate, const std::vector<Template>& templates, const std::string& what) {
  const Match fast = FindBestMatch(candidate, templates);
  const Match slow = FindBestMatchReference(candidate, templates);
  ASSERT_EQ(fast.Index, slow.Index) << what;
  ASSERT_EQ(Bits(fast.Distance), Bits(slow.Distance)) << what << ": " << fast.Distance << " vs " << slow.Distance;
}

// Random walks: 2 to 80 points, some with pen lifts, sizes from a few pixels to a screen.
class RandomStrokes {
 public:
  explicit RandomStrokes(unsigned seed) : mRandom(seed) {}

  std::vector<Point> Next() {
    const int count = 2 + static_cast<int>(mRandom() % 79);
    const float size = 0.5f + 300.0f * Unit();
    const bool lifts = mRandom() % 4 == 0;
    std::vector<Point> points;
    float x = 0, y = 0;
    int stroke = 0;
    for (int i = 0; i < count; ++i) {
      if (lifts && mRandom() % 10 == 0) ++stroke;
      x += size * (Unit() - 0.5f);
      y += size * (Unit() - 0.5f);
      points.push_back({x, y, stroke});
    }
    return points;
  }

 private:
  float Unit() { return static_cast<float>(mRandom() >> 8) * (1.0f / 16777216.0f); }
  std::mt19937 mRandom;
};

// Split by seed and by writer so the checks run side by side.
class ShippedClassifierOnRandomStrokes : public ::testing::TestWithParam<unsigned> {};

TEST_P(ShippedClassifierOnRandomStrokes, AgreesWithReference) {
  RandomStrokes random(GetParam());
  std::vector<Template> templates;
  for (int i = 0; i < 12; ++i) templates.emplace_back(random.Next(), std::string("t").append(std::to_string(i)));
  templates.push_back(templates[3]);  // duplicates make ties
  templates.insert(templates.begin(), templates[8]);
  for (const Template& shape : Shapes()) templates.push_back(shape);

  for (int i = 0; i < 500; ++i) {
    const Template candidate(random.Next(), {});
    ExpectSameAsReference(candidate, templates, std::string("random stroke ").append(std::to_string(i)));
  }
  for (std::size_t i = 0; i < templates.size(); ++i) {  // every template against the set: distance 0
    ExpectSameAsReference(templates[i], templates, std::string("template ").append(std::to_string(i)));
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShippedClassifierOnRandomStrokes, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

class ShippedClassifierOnHumanStrokes : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedClassifierOnHumanStrokes, AgreesWithReference) {
  SKIP_WITHOUT_HUMAN_STROKES();
  const auto& strokes = gesturetest::HumanStrokes();
  ASSERT_EQ(strokes.size(), 2400u);
  // Templates: two samples of every shape from one writer, the way a game would pick them.
  std::vector<Template> templates;
  std::map<std::string, int> taken;
  for (const auto& s : strokes) {
    if (s.Writer == "s01" && s.Speed == "medium" && taken[s.Shape]++ < 2) templates.emplace_back(s.Points, s.Shape);
  }
  ASSERT_EQ(templates.size(), 32u);

  int checked = 0;
  for (std::size_t i = 0; i < strokes.size(); i += 2) {
    if (strokes[i].Writer != GetParam()) continue;
    ExpectSameAsReference(
        Template(strokes[i].Points, {}), templates,
        strokes[i].Writer + "/" + strokes[i].Speed + "/" + strokes[i].Shape + " " + std::to_string(i));
    ++checked;
  }
  EXPECT_EQ(checked, 240);
}

INSTANTIATE_TEST_SUITE_P(Writers, ShippedClassifierOnHumanStrokes,
                         ::testing::Values("s01", "s02", "s03", "s04", "s05"));

TEST(ShippedClassifier, AgreesWithReferenceOverHundredsOfTemplates) {
  SKIP_WITHOUT_HUMAN_STROKES();
  const auto& strokes = gesturetest::HumanStrokes();
  std::vector<Template> templates;
  for (const auto& s : strokes) {
    if (s.Writer == "s01") templates.emplace_back(s.Points, s.Shape);
  }
  ASSERT_EQ(templates.size(), 480u);
  for (std::size_t i = 1; i < strokes.size(); i += 120) {
    ExpectSameAsReference(Template(strokes[i].Points, {}), templates, strokes[i].Shape + " " + std::to_string(i));
  }
}

}  // namespace
