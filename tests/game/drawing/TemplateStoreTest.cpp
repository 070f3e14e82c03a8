// The template store: start-up from the scene and the text assets, classification and the
// element rule, recording strokes to files, and the recording tool on the draw surface.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "DrawingFixture.h"
#include "engine/gesture/TemplateReader.h"
#include "engine/gesture/TemplateWriter.h"
#include "game/drawing/GestureLearn.h"
#include "game/drawing/GestureResult.h"
#include "game/drawing/TemplateFilePath.h"
#include "game/shared/MathUtility.h"

namespace drawtest {
namespace {

using engine::Vector2;
using engine::gesture::Point;
using engine::gesture::Template;
using game::eElementType;
using game::GestureManager;

// Exercises the gesture store from outside: a test loads a scene, calls Check or Save on
// GestureManager::instance, and then looks at the static trainingSet, the log and the files in the
// data folder. Text assets have to be added before Load, because start-up is what reads them.
// Templates put straight into trainingSet go in after Load instead. The two outlines here repeat
// their first point at the end, so they are closed shapes, and the helpers below turn them into
// template points and list the written files in a stable order.
const std::vector<Vector2> kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
const std::vector<Vector2> kTriangle{{0, 0}, {100, 0}, {50, 90}, {0, 0}};

// Gives every point stroke 0, so the whole list counts as one unbroken stroke. Templates of
// several strokes have to be written out by hand.
std::vector<Point> ToPoints(const std::vector<Vector2>& v) {
  std::vector<Point> out;
  for (const auto& p : v) out.push_back({p.x, p.y, 0});
  return out;
}

// Sorts because directory_iterator promises no order, and the tests index the result and compare
// it whole.
std::vector<std::filesystem::path> Files(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ElementRule, OnlyAScoreAboveNineTenthsAndAnExactElementWordCast) {
  // The next float after 0.9f. Paired with the row that scores exactly 0.9f, it pins the
  // comparison as strictly greater: a rule using >= would turn that row into EARTH.
  const float justAbove = std::nextafter(0.9f, 1.0f);
  struct Case {
    const char* name;
    float score;
    eElementType element;
  };
  // The word for ELECTRIC is "electiric"; the usual spelling gives NONE. Rows with a wrong word
  // score 1.0, so only the name can be what rejects them: a capital letter, a trailing space and
  // an empty name each fail the exact match.
  const Case cases[] = {
      {"earth", justAbove, eElementType::EARTH},    {"air", 0.95f, eElementType::AIR},
      {"fire", 1.0f, eElementType::FIRE},           {"water", justAbove, eElementType::WATER},
      {"electiric", 0.99f, eElementType::ELECTRIC}, {"earth", 0.9f, eElementType::NONE},
      {"fire", 0.5f, eElementType::NONE},           {"Fire", 1.0f, eElementType::NONE},
      {"electric", 1.0f, eElementType::NONE},       {"fire ", 1.0f, eElementType::NONE},
      {"No match", 0.0f, eElementType::NONE},       {"", 1.0f, eElementType::NONE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::ElementFor({c.name, c.score}), c.element) << '"' << c.name << "\" at " << c.score;
}

TEST_F(DrawingTest, CheckNamesTheClosestTemplateTheEarliestOnATieAndLogsTheCount) {
  Load();
  EXPECT_EQ(menu->mObserver, observer);
  EXPECT_EQ(GestureManager::instance->Check(kSquare).ClassName, "No match");  // nothing started yet

  // "earth" and "Fire" hold the same points, so a square ties between them and the earlier entry
  // must win. Were the later one chosen, the name would be "Fire", which the element rule maps to
  // NONE.
  auto& set = GestureManager::trainingSet;
  set.emplace_back(ToPoints(kSquare), "earth");
  set.emplace_back(ToPoints(kSquare), "Fire");
  set.emplace_back(ToPoints(kTriangle), "fire");
  // Twice the size and moved: the same shape.
  std::vector<Vector2> bigSquare;
  // Moves (0, 0) to (300, 40) and (100, 100) to (500, 240). A score of 1 is still expected, so
  // size and position must not count in the match.
  for (const auto& p : kSquare) bigSquare.push_back(p * 2.0f + Vector2(300, 40));
  const game::GestureResult r = GestureManager::instance->Check(bigSquare);
  EXPECT_EQ(r.ClassName, "earth");
  EXPECT_FLOAT_EQ(r.Score, 1.0f);
  // The last log line after a Check is the number of templates it compared against, here the three
  // added above.
  EXPECT_EQ(Log().Lines().back(), "3");
  EXPECT_EQ(game::MathUtility::GetType(kSquare), eElementType::EARTH);
  EXPECT_EQ(game::MathUtility::GetType(kTriangle), eElementType::FIRE);

  // A stroke of two points is a line; one spot has no shape at all.
  EXPECT_NE(GestureManager::instance->Check({{0, 0}, {10, 0}}).ClassName, "No match");
  // Three equal points have neither width nor height to scale by. The result must be a plain "No
  // match" with score 0, not a NaN or a chance match.
  const game::GestureResult spot = GestureManager::instance->Check({{5, 5}, {5, 5}, {5, 5}});
  EXPECT_EQ(spot.ClassName, "No match");
  EXPECT_EQ(spot.Score, 0.0f);
  EXPECT_EQ(game::MathUtility::GetType({{5, 5}, {5, 5}}), eElementType::NONE);
}

// The asset names fix the reading order, and the good square comes after the broken files, so its
// presence shows that a failure does not end the loading.
TEST_F(DrawingTest, StartUpAddsSceneTemplatesThenTheAssetsAndSkipsBrokenOnesByName) {
  // Two upright strokes ten apart: read, they stay two columns; flattened, a diagonal joins them.
  const std::string twoStrokes =
      engine::gesture::WriteTemplate(std::vector<Point>{{0, 0, 0}, {0, 10, 0}, {10, 0, 1}, {10, 10, 1}}, "fire~3");
  // The template is written as "fire~3" but expected below as "fire": the tilde and what follows
  // it are not part of the loaded name.
  Assets().Add("Data/Old/a-two-strokes.xml", twoStrokes);
  Assets().Add("Data/Old/b-broken.xml", "<Gesture Name=\"water\"><Point X=\"1\"");
  Assets().Add("Data/Old/c-unnamed.xml", "<Gesture><Stroke><Point X=\"1\" Y=\"2\"/></Stroke></Gesture>");
  Assets().Add("Data/Old/c-one-point.xml", "<Gesture Name=\"fire\"><Point X=\"1\" Y=\"2\"/></Gesture>");
  Assets().Add("Data/Old/c-no-points.xml", "<Gesture Name=\"fire\"></Gesture>");
  Assets().Add("Data/Old/d-letters.xml", "<Gesture Name=\"air\"><Stroke><Point X=\"one\" Y=\"2\"/></Stroke></Gesture>");
  Assets().Add("Data/Old/e-square.xml", engine::gesture::WriteTemplate(ToPoints(kSquare), "earth"));
  // A valid template in another folder. "water" is missing from the expected names, so only the
  // Data/Old assets are loaded.
  Assets().Add("Data/Other/f.xml", engine::gesture::WriteTemplate(ToPoints(kSquare), "water"));
  Load(DrawingScene(R"({ "type": "GestureManager", "Read": true,
       "exTrainingSet": [ { "VPoints": [[0, 0], [0, 100], [100, 100]], "Name": "air" } ] })"));

  // Takes the accessor as an argument because the two lists hold different types: one has a Name
  // field, the other a GetName method.
  auto names = [](const auto& list, auto name) {
    std::vector<std::string> out;
    for (const auto& t : list) out.push_back(name(t));
    return out;
  };
  const std::vector<std::string> expected{"air", "fire", "earth"};
  EXPECT_EQ(names(GestureManager::instance->exTrainingSet, [](const game::ExGesture& g) { return g.Name; }), expected);
  EXPECT_EQ(names(GestureManager::trainingSet, [](const Template& t) { return t.GetName(); }), expected);
  // Exactly one log mention per broken asset: none would hide the skipped file, and two would mean
  // it was reported or read twice.
  for (const char* bad : {"b-broken", "c-unnamed", "c-one-point", "c-no-points", "d-letters"})
    EXPECT_EQ(Log().Count(bad), 1u) << bad;

  std::string error;
  const auto read = engine::gesture::ReadTemplate(twoStrokes, error);
  ASSERT_TRUE(read);
  // Index 1 is the first asset, after the one scene template. Its four points have been resampled
  // to 32.
  EXPECT_EQ(GestureManager::instance->exTrainingSet[1].VPoints.size(), 32u);
  // Counts the points near the vertical centre line. The two columns lie further out than 0.4 in
  // template coordinates, so only a line drawn across the gap can put points here.
  auto between = [](const Template& t) {
    return std::count_if(t.GetPoints().begin(), t.GetPoints().end(),
                         [](const Point& p) { return std::abs(p.X) < 0.4f; });
  };
  EXPECT_EQ(between(*read), 0);
  // Flattening gives all points one stroke, so the jump from (0, 10) to (10, 0) is sampled as if
  // it had been drawn. The stroke check below confirms that the second ID is gone.
  const Template& flattened = GestureManager::trainingSet[1];
  EXPECT_GT(between(flattened), 0);
  for (const Point& p : flattened.GetPoints()) EXPECT_EQ(p.StrokeID, 0);

  // A reload takes the old store's templates with it and starts the same ones again: one copy,
  // however often the level select reloads, and the same results.
  const game::GestureResult before = GestureManager::instance->Check(kTriangle);
  for (int reload = 0; reload < 3; ++reload)
    Load(DrawingScene(R"({ "type": "GestureManager", "Read": true,
         "exTrainingSet": [ { "VPoints": [[0, 0], [0, 100], [100, 100]], "Name": "air" } ] })"));
  // If old templates stayed behind, three reloads would leave 12 names here instead of 3.
  EXPECT_EQ(names(GestureManager::trainingSet, [](const Template& t) { return t.GetName(); }), expected);
  const game::GestureResult after = GestureManager::instance->Check(kTriangle);
  EXPECT_EQ(after.ClassName, before.ClassName);
  EXPECT_EQ(after.Score, before.Score);
}

TEST_F(DrawingTest, SaveWritesTheRawStrokeAsOneFileNamedByTheTime) {
  Load();
  // The clock is read on both sides of Save, so the number in the file name can be checked against
  // a range without knowing its exact value.
  const std::int64_t from = game::FileTimeNow();
  // The values cover the number format: whole numbers without decimals, a fraction, a negative, a
  // small value kept in plain form, and a large one rounded to seven digits with an exponent.
  GestureManager::instance->Save("fire", {{1, 2}, {3.5f, -4}, {0.0001f, 123456789.0f}});
  const std::int64_t to = game::FileTimeNow();

  const auto files = Files(data);
  ASSERT_EQ(files.size(), 1u);
  std::smatch m;
  const std::string fileName = files[0].filename().string();
  ASSERT_TRUE(std::regex_match(fileName, m, std::regex(R"(fire-(\d+)\.xml)"))) << fileName;
  const std::int64_t time = std::stoll(m[1]);
  EXPECT_GE(time, from);
  EXPECT_LE(time, to);
  EXPECT_EQ(ReadAll(files[0]),
            "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n"
            "<Gesture Name = \"fire\">\n"
            "\t<Stroke>\n"
            "\t\t<Point X = \"1\" Y = \"2\" T = \"0\" Pressure = \"0\" />\n"
            "\t\t<Point X = \"3.5\" Y = \"-4\" T = \"0\" Pressure = \"0\" />\n"
            "\t\t<Point X = \"0.0001\" Y = \"1.234568e+08\" T = \"0\" Pressure = \"0\" />\n"
            "\t</Stroke>\n"
            "</Gesture>\n");
  // Save writes only to disk; the stroke does not become a template in the running store.
  EXPECT_TRUE(GestureManager::trainingSet.empty());

  // Removes the first file so that the count of one below belongs to the empty stroke, which still
  // produces a file, but without a Stroke element.
  std::filesystem::remove(files[0]);
  GestureManager::instance->Save("air", {});
  ASSERT_EQ(Files(data).size(), 1u);
  EXPECT_EQ(ReadAll(Files(data)[0]),
            "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n"
            "<Gesture Name = \"air\">\n"
            "</Gesture>\n");
}

TEST_F(DrawingTest, NamesThatAreNoPlainFileNameStayInsideTheDataFolder) {
  Load();
  struct Case {
    std::string name;
    std::string filePart;
  };
  // In "../../evil" both dots and slashes become underscores, six in all, while the single dot in
  // "v1.2 spiral" stays. The last row shows the cut at 200 characters.
  const Case cases[] = {
      {"water~2", "water~2"},
      {"v1.2 spiral", "v1.2 spiral"},
      {"../../evil", "______evil"},
      {"a/b\\c", "a_b_c"},
      {"..", "__"},
      {"<fire & \"ice\">", "_fire & _ice__"},
      {"con:x*?|", "con_x___"},
      {"tab\tline\nend", "tab_line_end"},
      {std::string(300, 'e'), std::string(200, 'e')},
  };
  for (const Case& c : cases) {
    // Empties the folder so that each case finds exactly its own file.
    for (const auto& f : Files(data)) std::filesystem::remove(f);
    GestureManager::instance->Save(c.name, kSquare);
    const auto files = Files(data);
    ASSERT_EQ(files.size(), 1u) << c.name;
    const std::string fileName = files[0].filename().string();
    // Compares one character more than the expected part, so the hyphen must follow at once. A
    // name cut at 201 characters instead of 200 would fail here.
    EXPECT_EQ(fileName.substr(0, c.filePart.size() + 1), c.filePart + "-") << c.name;
    EXPECT_EQ(fileName.substr(fileName.size() - 4), ".xml");
    // The name inside the file is the one given, whatever the file is called.
    std::string error;
    const auto read = engine::gesture::ParseTemplateFile(files[0], error);
    ASSERT_TRUE(read) << error;
    // Skips "water~2", since a name with a tilde does not come back whole from reading.
    if (c.name.find_first_of("~_") == std::string::npos) {
      EXPECT_EQ(read->Name, c.name);
    }
  }
  // The root must still hold nothing but the data folder, so a name with path parts in it has not
  // placed a file beside it.
  EXPECT_EQ(Files(root), std::vector<std::filesystem::path>{data});
}

TEST_F(DrawingTest, TheRecordingToolClaimsTheStrokesAndWritesOneFilePerStroke) {
  Load(DrawingScene(R"({ "type": "GestureManager" }, { "type": "GestureLearn", "Learn": true, "Name": "water" })"),
       /*observe=*/false);
  auto& learn = *rt.GetScene()->FindObjectOfType<game::GestureLearn>();
  EXPECT_EQ(menu->mObserver, &learn);
  menu->SetObserver(observer);  // a new player takes the strokes: within a second they are back
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(menu->mObserver, &learn);

  Stroke({{300, 100}, {360, 100}, {360, 160}});
  Stroke({{600, 100}, {660, 100}, {660, 160}});
  const auto files = Files(data);
  ASSERT_EQ(files.size(), 2u);
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  for (const auto& f : files) EXPECT_EQ(f.filename().string().rfind("water-", 0), 0u) << f;

  learn.Learn = false;
  // Taken before the stroke, because "0" may already occur in earlier log lines. Only the growth
  // of the count is meaningful.
  const std::size_t counts = Log().Count("0");
  Stroke({{300, 300}, {360, 300}, {360, 360}});
  // With Learn off the stroke is not recorded. It is checked instead, and the logged template
  // count is 0 because this scene loads no templates.
  EXPECT_EQ(Files(data).size(), 2u);
  EXPECT_EQ(Log().Lines().back(), "0");
  EXPECT_GT(Log().Count("0"), counts);
}

}  // namespace
}  // namespace drawtest
