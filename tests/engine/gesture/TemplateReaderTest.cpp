// Template files in: element walk, stroke ids, name rules, and refusal of broken files.
// Leans on the recorded strokes in the shared folder for one real file with a byte-order mark.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/gesture/TemplateReader.h"
#include "support/HumanStrokes.h"

using engine::gesture::ParseTemplate;
using engine::gesture::ParseTemplateFile;
using engine::gesture::Point;
using engine::gesture::ReadTemplate;

namespace {

// Both parts are pasted in as they are, so callers must pass a name that is already escaped for an
// attribute, and a body that is already XML.
std::string Gesture(const std::string& name, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Gesture Name=\"" + name + "\">" + body + "</Gesture>";
}

TEST(TemplateReader, PointsBeforeAnyStrokeGetMinusOneAndEachStrokeCountsUp) {
  std::string error;
  // T is optional: the first point has none and is still accepted.
  const auto loose = ParseTemplate(Gesture("a", "<Point X=\"1\" Y=\"2\"/><Point X=\"3\" Y=\"4\" T=\"9\"/>"), error);
  ASSERT_TRUE(loose) << error;
  EXPECT_EQ(loose->Points, (std::vector<Point>{{1, 2, -1}, {3, 4, -1}}));

  const auto twoStrokes =
      ParseTemplate(Gesture("b",
                            "<Stroke><Point X=\"1\" Y=\"1\"/></Stroke><Stroke><Point X=\"2\" Y=\"2\"/>"
                            "<Point X=\"3\" Y=\"3\"/></Stroke>"),
                    error);
  ASSERT_TRUE(twoStrokes) << error;
  // The id starts at -1 and goes up by one at each Stroke, so the first stroke is 0 and both
  // points of the second share 1.
  EXPECT_EQ(twoStrokes->Points, (std::vector<Point>{{1, 1, 0}, {2, 2, 1}, {3, 3, 1}}));
}

TEST(TemplateReader, ElementsAreMatchedByExactNameAnywhereInTheDocument) {
  std::string error;
  // The lower-case point is ignored, while the one nested in Group is found. Its Y text " +2e1 "
  // shows that surrounding spaces, a plus sign and an exponent are accepted, and it reads as 20.
  const auto data = ParseTemplate(
      "<Set><!-- a comment --><point X=\"9\" Y=\"9\"/><Group><Point X=\"-1.5\" Y=\" +2e1 \"/></Group>"
      "<Gesture Name=\"first\"/><Gesture Name=\"second\"/></Set>",
      error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->Name, "second");  // a later Gesture overwrites
  EXPECT_EQ(data->Points, (std::vector<Point>{{-1.5f, 20.0f, -1}}));

  // With no Gesture element at all the name is simply empty. A Gesture that lacks its Name
  // attribute is an error instead, as the broken files below show.
  const auto nameless = ParseTemplate("<Strokes><Stroke/></Strokes>", error);
  ASSERT_TRUE(nameless) << error;
  EXPECT_EQ(nameless->Name, "");
}

TEST(TemplateReader, NameIsCutAtTheLastTildeThenUnderscoresBecomeSpaces) {
  // The order of the two steps shows in "x_y~z_w": the cut leaves "x_y", then the underscore
  // becomes a space. XML entities are already decoded by then, and letter case is kept.
  const std::pair<std::string, std::string> cases[] = {
      {"fire~3", "fire"}, {"a~b~c", "a~b"},   {"big_fire", "big fire"},    {"x_y~z_w", "x y"},
      {"~", ""},          {"water", "water"}, {"&lt;&amp;&quot;", "<&\""}, {"Fire", "Fire"},
  };
  for (const auto& [stored, read] : cases) {
    std::string error;
    // No points are given, and ParseTemplate accepts that; it is ReadTemplate that insists on a
    // shape.
    const auto data = ParseTemplate(Gesture(stored, ""), error);
    ASSERT_TRUE(data) << stored << ": " << error;
    EXPECT_EQ(data->Name, read) << stored;
  }
}

TEST(TemplateReader, RefusesBrokenFilesNamingWhatIsWrong) {
  struct Case {
    std::string Text;
    std::string Mentions;
  };
  // Two Gesture elements side by side fail because XML allows one root; inside a Set they are
  // fine. "<Point> 2" shows that points are counted from 1 in messages. "1e99" is a valid number
  // but too large for a float.
  const Case cases[] = {
      {"", "not well-formed"},
      {"<Gesture Name=\"a\"><Point X=\"1\" Y=\"2\"/>", "not well-formed"},
      {"<Gesture Name=\"a\"></Stroke></Gesture>", "not well-formed"},
      {"<Gesture Name=\"a\"/><Gesture Name=\"b\"/>", "not well-formed"},
      {"<Gesture><Point X=\"1\" Y=\"2\"/></Gesture>", "\"Name\""},
      {Gesture("a", "<Point X=\"abc\" Y=\"2\"/>"), "X = \"abc\""},
      {Gesture("a", "<Point X=\"1\" Y=\"1,5\"/>"), "Y = \"1,5\""},
      {Gesture("a", "<Point X=\"1\"/>"), "no \"Y\""},
      {Gesture("a", "<Point X=\"1\" Y=\"2\"/><Point X=\"nan\" Y=\"2\"/>"), "<Point> 2"},
      {Gesture("a", "<Point X=\"1e99\" Y=\"2\"/>"), "1e99"},
      {Gesture("a", "<Point X=\"\" Y=\"2\"/>"), "X = \"\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseTemplate(c.Text, error, "Data/Old/broken")) << c.Text;
    // Whatever went wrong, the message has to carry the label passed as the third argument, so a
    // user can tell which file is meant.
    EXPECT_NE(error.find("Data/Old/broken"), std::string::npos) << error;
    EXPECT_NE(error.find(c.Mentions), std::string::npos) << error;
  }
}

TEST(TemplateReader, ReadsARecordedFileWithItsByteOrderMark) {
  SKIP_WITHOUT_HUMAN_STROKES();
  const auto file = gesturetest::HumanStrokeDir() / "s01/medium/triangle01.xml";
  std::string error;
  const auto data = ParseTemplateFile(file, error);
  ASSERT_TRUE(data) << error;
  // The digits stay, because the stored name has no tilde to cut at.
  EXPECT_EQ(data->Name, "triangle01");
  EXPECT_EQ(data->Points.size(), 66u);  // its NumPts attribute
  // This recording has its points outside any Stroke element, hence -1.
  EXPECT_EQ(data->Points.front().StrokeID, -1);

  const auto missing = ParseTemplateFile(file.parent_path() / "nothing-here.xml", error);
  EXPECT_FALSE(missing);
  EXPECT_NE(error.find("nothing-here.xml"), std::string::npos) << error;

  // On Linux a folder can be opened like a file and only reading from it fails, so it has a
  // message of its own.
  const auto folder = ParseTemplateFile(file.parent_path(), error);
  EXPECT_FALSE(folder);
  EXPECT_NE(error.find(file.parent_path().string() + ": a folder, not a template file"), std::string::npos) << error;
}

TEST(TemplateReader, ReadTemplateRefusesFilesWithoutAShape) {
  struct Case {
    std::string Text;
    std::string Mentions;  // empty: read
  };
  // A shape needs points in at least two different places, because scaling to unit size has
  // nothing to divide by otherwise. The fifth row is the smallest that passes: two points one unit
  // apart, giving a line with height but no width.
  const Case cases[] = {
      {Gesture("fire", ""), "Data/Old/flat: no <Point> in it, so no shape"},
      {Gesture("fire", "<Stroke></Stroke>"), "Data/Old/flat: no <Point> in it, so no shape"},
      {Gesture("fire", "<Point X=\"3\" Y=\"4\"/>"), "Data/Old/flat: every <Point> is at one place, so no shape"},
      {Gesture("fire", "<Point X=\"3\" Y=\"4\"/><Point X=\"3\" Y=\"4\"/>"), "every <Point> is at one place"},
      {Gesture("fire", "<Point X=\"3\" Y=\"4\"/><Point X=\"3\" Y=\"5\"/>"), ""},
      {Gesture("fire", "<Point X=\"1\" Y=\"inf\"/>"), "Y = \"inf\", which is not a number"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto t = ReadTemplate(c.Text, error, "Data/Old/flat");
    if (c.Mentions.empty()) {
      ASSERT_TRUE(t) << c.Text << ": " << error;
      // A line of zero width would turn into infinity or NaN if each axis were scaled by its own
      // extent.
      for (const Point& p : t->GetPoints()) EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << c.Text;
    } else {
      EXPECT_FALSE(t) << c.Text;
      EXPECT_NE(error.find(c.Mentions), std::string::npos) << error;
    }
  }
}

TEST(TemplateReader, ReadTemplateNormalisesWhatItReads) {
  std::string error;
  // The three leading bytes are the UTF-8 byte-order mark, which has to be skipped before the XML
  // declaration.
  const auto t =
      ReadTemplate("\xEF\xBB\xBF" + Gesture("air~2", "<Point X=\"0\" Y=\"0\"/><Point X=\"10\" Y=\"0\"/>"), error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->GetName(), "air");
  // The line from 0 to 10 is scaled by its length to 0 to 1 and then centred, so its ends land on
  // -0.5 and 0.5.
  EXPECT_NEAR(t->GetPoints().front().X, -0.5f, 1e-6f);
  EXPECT_NEAR(t->GetPoints().back().X, 0.5f, 1e-6f);
  // Normalising keeps the id of points that belong to no stroke.
  EXPECT_EQ(t->GetPoints().front().StrokeID, -1);
}

// Coordinates and times read exactly as the C library reads them (glibc rounds correctly), bit for bit:
// the short decimals recordings hold and the texts around the limits of what is exact in a float.
TEST(TemplateReader, NumbersReadBitForBitAsTheLibraryReadsThem) {
  // 16777216 is 2^24, beyond which a float skips whole numbers: 16777217 lies halfway and rounds
  // to 16777216. 9007199254740993 is 2^53 + 1, the same limit for a double. The twenty nines
  // exceed an unsigned 64-bit integer, so digits cannot simply be summed up in one.
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "0.0",
                                    "-0.000",
                                    "1",
                                    "16777215",
                                    "16777216",
                                    "16777217",
                                    "-16777217",
                                    "9007199254740993",
                                    "0.1",
                                    "-10.02",
                                    "149.67",
                                    "1.0000001",
                                    "0.0000000001",
                                    "0.00000000001",
                                    "3.4028235e38",
                                    "1e-30",
                                    "007.50",
                                    "123456.7",
                                    "12345678.9",
                                    "1677721.5",
                                    "0.16777215",
                                    "2.5e1",
                                    "99999999999999999999"};
  std::mt19937 random(21);  // fixed: the same texts every run
  for (int i = 0; i < 4000; ++i) {
    std::string t = random() % 2 ? "-" : "";
    // One to nine digits before the point and none to eleven after, so up to 20 in all. With no
    // fraction the point is left out too, which keeps a bare trailing dot out of the texts.
    const int whole = 1 + static_cast<int>(random() % 9), fraction = static_cast<int>(random() % 12);
    for (int d = 0; d < whole; ++d) t += static_cast<char>('0' + random() % 10);
    if (fraction) t += '.';
    for (int d = 0; d < fraction; ++d) t += static_cast<char>('0' + random() % 10);
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    std::string error;
    // The same text is read three ways: bare as X, between spaces as Y, and as the time T, which
    // is kept as a double.
    const auto data = ParseTemplate(Gesture("a", "<Point X=\"" + t + "\" Y=\" " + t + " \" T=\"" + t + "\"/>"), error);
    ASSERT_TRUE(data) << t << ": " << error;
    // The float is read from the text directly. Narrowing the double would round twice and could
    // differ in the last bit.
    const float f = std::strtof(t.c_str(), nullptr);
    const double d = std::strtod(t.c_str(), nullptr);
    const float x = data->Points[0].X, y = data->Points[0].Y;
    // Bytes are compared because == treats -0 and 0 as equal, and "-0" has to keep its sign.
    EXPECT_EQ(std::memcmp(&x, &f, sizeof f), 0) << t << " read as " << x;
    EXPECT_EQ(std::memcmp(&y, &f, sizeof f), 0) << t << " read as " << y;
    // Stops here if the time was dropped, before the next line indexes it.
    ASSERT_EQ(data->Times.size(), 1u) << t;
    EXPECT_EQ(std::memcmp(&data->Times[0], &d, sizeof d), 0) << t << " read as " << data->Times[0];
  }
}

}  // namespace
