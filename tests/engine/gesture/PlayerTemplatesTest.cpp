// The player's own templates: kept within the bound per name, read back in order, bad files and
// names refused with a message, files written whole, and forgetting removes only what was kept.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/gesture/PlayerTemplates.h"
#include "support/TempFolder.h"

using engine::gesture::PlayerTemplates;
using engine::gesture::Point;

namespace {

namespace fs = std::filesystem;

class PlayerTemplatesTest : public ::testing::Test {
 protected:
  // A square starting at x: where it starts only tells the files apart.
  static std::vector<Point> Stroke(float x) { return {{x, 0, 0}, {x + 100, 0, 0}, {x + 100, 100, 0}, {x, 100, 0}}; }

  // Directory order is unspecified, hence the sort. Dot files are listed too, so a leftover
  // temporary file would show up in a comparison. The folder has to exist, or the iterator throws.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  // The stream is a temporary that closes at the end of the statement, so the whole text is on
  // disk before the next step reads it. It does not create folders.
  static void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  // Members are initialised in this order: root needs temp, and folder needs root. The fixture
  // leaves "strokes" uncreated, and keeping it one level below root lets a test notice a file that
  // escaped into root.
  sigiltest::TempFolder temp{"sigil-player"};
  fs::path root = temp.Path(), folder = root / "strokes";
};

TEST_F(PlayerTemplatesTest, KeepsTheNewestThreePerNameAndReadsThemBackInOrder) {
  PlayerTemplates store(folder);
  std::string error;
  // Strokes are numbered from 1, so these become earth-1 to earth-4. The counter is shared by all
  // names, which is why the air stroke added next is air-5.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(store.Add("earth", Stroke(static_cast<float>(i)), error)) << error;
  ASSERT_TRUE(store.Add("air", Stroke(9), error)) << error;
  EXPECT_EQ(store.CountFor("earth"), 3u);
  EXPECT_EQ(store.CountFor("air"), 1u);
  // The first earth went, from disk too; no temporary file stays behind.
  EXPECT_EQ(Names(), (std::vector<std::string>{"air-5.xml", "earth-2.xml", "earth-3.xml", "earth-4.xml"}));

  // A second store on the same folder plays the part of a restart: it knows only what Load finds
  // on disk.
  PlayerTemplates again(folder);
  std::vector<std::string> problems;
  again.Load(problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(again.Templates().size(), 4u);
  // Compared index by index, so Load has to order by number: earth-2, earth-3, earth-4, air-5.
  // Sorting by file name would put air first.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(again.Templates()[i].GetName(), store.Templates()[i].GetName());
    EXPECT_EQ(again.Templates()[i].GetPoints(), store.Templates()[i].GetPoints());
  }
  // Numbers go on from the highest on disk, so a stroke kept after a restart is the newest.
  ASSERT_TRUE(again.Add("air", Stroke(10), error));
  EXPECT_TRUE(fs::exists(folder / "air-6.xml"));
}

TEST_F(PlayerTemplatesTest, RefusesNamesThatCouldLeaveTheFolderAndStrokesWithoutShape) {
  PlayerTemplates store(folder);
  // A hyphen is refused because it separates name from number in the file name, and a leading dot
  // marks the temporary files. The last entry is one accented letter written as two UTF-8 bytes.
  const std::vector<std::string> refused = {"",      "../earth",           "a/b",     "earth-1", ".hidden",
                                            "fire ", std::string(33, 'a'), "\xC3\xA9"};
  for (const std::string& name : refused) {
    std::string error;
    // The stroke itself is a good one, so the name alone can cause the refusal.
    EXPECT_FALSE(store.Add(name, Stroke(0), error)) << '"' << name << '"';
    EXPECT_NE(error.find("not a name"), std::string::npos) << error;
  }
  std::string error;
  // Here the name is good, and the two points at one place are what gets refused.
  EXPECT_FALSE(store.Add("fire", std::vector<Point>{{5, 5, 0}, {5, 5, 0}}, error));
  EXPECT_TRUE(store.Templates().empty());
  // Where "../earth" would have ended up: folder/../earth-1.xml is a file directly in root.
  EXPECT_FALSE(fs::exists(root / "earth-1.xml"));
  // A refused Add may or may not have made the folder. The existence test comes first because
  // is_empty throws on a missing path.
  EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder));
}

TEST_F(PlayerTemplatesTest, LoadSkipsWhatIsNotAKeptStrokeAndNamesIt) {
  PlayerTemplates store(folder);
  std::string error;
  // These calls also create the folder, which the files written next need.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(store.Add("fire", Stroke(static_cast<float>(i)), error));
  WriteFile(folder / "fire-99.xml", "<Gesture Name=\"fire\"><Point X=\"1\" Y=");  // cut short
  // Well-formed and with a real shape, but the name inside says earth while the file name says
  // water, so it counts for neither.
  WriteFile(folder / "water-1.xml",
            "<Gesture Name=\"earth\"><Point X=\"1\" Y=\"2\"/><Point X=\"3\" Y=\"5\"/></Gesture>");
  WriteFile(folder / "notes.txt", "hello");
  WriteFile(folder / ".fire-7.xml.tmp", "half a fi");  // a crash mid-write: ignored quietly
  // The link leads to a good stroke. Following it would load fire-1 a second time under number 50.
  fs::create_symlink(folder / "fire-1.xml", folder / "fire-50.xml");

  std::vector<std::string> problems;
  PlayerTemplates again(folder);
  again.Load(problems);
  EXPECT_EQ(again.CountFor("fire"), 3u);
  EXPECT_EQ(again.CountFor("water"), 0u);
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  // Five odd entries were planted but four are reported, since the .tmp file is passed over in
  // silence.
  EXPECT_EQ(problems.size(), 4u) << all;
  for (const char* named : {"fire-99.xml", "water-1.xml", "notes.txt", "fire-50.xml"})
    EXPECT_NE(all.find(named), std::string::npos) << named << " not named in:\n" << all;
}

TEST_F(PlayerTemplatesTest, ALinkWhereTheTemporaryFileGoesIsNotWrittenThrough) {
  fs::create_directories(folder);
  WriteFile(root / "precious", "keep me");
  // A first earth stroke gets number 1 and is written under this dotted name before it becomes
  // earth-1.xml, so the link sits exactly where Add will write.
  fs::create_symlink(root / "precious", folder / ".earth-1.xml.tmp");
  PlayerTemplates store(folder);
  std::string error;
  EXPECT_FALSE(store.Add("earth", Stroke(0), error));
  EXPECT_NE(error.find(".earth-1.xml.tmp"), std::string::npos) << error;
  std::ifstream in(root / "precious");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
  EXPECT_TRUE(store.Templates().empty());
}

TEST_F(PlayerTemplatesTest, ForgetRemovesOnlyKeptStrokes) {
  PlayerTemplates store(folder);
  std::string error;
  ASSERT_TRUE(store.Add("earth", Stroke(0), error));
  ASSERT_TRUE(store.Add("air", Stroke(1), error));
  WriteFile(folder / "readme.txt", "mine");
  ASSERT_TRUE(store.Forget(error)) << error;
  EXPECT_TRUE(store.Templates().empty());
  EXPECT_EQ(Names(), std::vector<std::string>{"readme.txt"});
  std::vector<std::string> problems;
  PlayerTemplates again(folder);
  // The problems are left unchecked, since a stray readme.txt is reported just as notes.txt is in
  // the load test.
  again.Load(problems);
  EXPECT_TRUE(again.Templates().empty());
  // A store whose folder was never made forgets nothing, happily.
  PlayerTemplates none(root / "never");
  // A missing folder counts as success, not as an error.
  EXPECT_TRUE(none.Forget(error));
}

}  // namespace
