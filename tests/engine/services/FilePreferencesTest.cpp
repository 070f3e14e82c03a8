// The file store on disk: values across runs, float text, unreadable files kept aside, failed saves.
// Leans on a fresh temp folder per test and a log sink that collects the lines.
#include <cmath>
#include <limits>

#include "FilePreferencesFixture.h"

namespace engine {
namespace {

using namespace prefstest;

// Round trips write through one FilePreferences and read through another on the same path, so the
// values compared have been through the disk. Complaints collect in the fixture's logs_, whose
// size shows how often a store spoke; tests clear it when only later lines matter. The
// parameterised test takes each broken file along one path: defaults, a single complaint, the
// original moved aside, then a normal save. The remaining tests block the save, leave debris
// behind or pass values that JSON has no form for.
class FilePreferencesTest : public FilePreferencesFixture {
 protected:
  FilePreferencesTest() : FilePreferencesFixture("prefs.json") {}
};

TEST_F(FilePreferencesTest, ValuesSurviveANewStoreOnTheSameFile) {
  {
    // Neither "saves" nor "deep" exists yet, so the first save has to create both folders.
    FilePreferences prefs(dir_.Path() / "saves" / "deep" / "prefs.json",
                          [this](const std::string& l) { logs_.push_back(l); });
    prefs.SetInt("level", 12);
    prefs.SetInt("lowest", std::numeric_limits<int>::min());
    prefs.SetInt("highest", std::numeric_limits<int>::max());
    // The accent, the quotes and the line break each need correct encoding or escaping to come
    // back unchanged.
    prefs.SetString("name", "Ève \"the\" mage\nline two");
    prefs.SetFloat("volume", 0.75f);
    prefs.SetString("gone", "x");
    prefs.DeleteKey("gone");
  }
  // The block above has closed the first store by now. Two stores saving in one folder at once
  // would leave one of them without saving, and DeleteAll below has to reach the disk.
  FilePreferences again(dir_.Path() / "saves" / "deep" / "prefs.json",
                        [this](const std::string& l) { logs_.push_back(l); });
  EXPECT_EQ(again.GetInt("level"), 12);
  EXPECT_EQ(again.GetInt("lowest"), std::numeric_limits<int>::min());
  EXPECT_EQ(again.GetInt("highest"), std::numeric_limits<int>::max());
  EXPECT_EQ(again.GetString("name"), "Ève \"the\" mage\nline two");
  EXPECT_EQ(again.GetFloat("volume"), 0.75f);
  EXPECT_FALSE(again.HasKey("gone"));
  EXPECT_THAT(logs_, IsEmpty());

  again.DeleteAll();
  // This store opens while the other is still alive, which does no harm because it only reads.
  EXPECT_FALSE(FilePreferences(dir_.Path() / "saves" / "deep" / "prefs.json", nullptr).HasKey("level"));
}

TEST_F(FilePreferencesTest, FloatsReadBackAsTheSameFloats) {
  // Whole values such as 1.0 and 0.0 are here because they could be written as integers and lose
  // their type; the largest and smallest floats test the ends of the range.
  const float cases[] = {0.5f,
                         1.0f,
                         1e-8f,
                         0.1f,
                         -3.25f,
                         0.0f,
                         16777216.0f,
                         1e30f,
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::denorm_min()};
  {
    FilePreferences prefs = Open();
    // Keys follow the array order, and the text checks below rely on it: f0 is 0.5, f1 is 1.0 and
    // f3 is 0.1.
    for (std::size_t i = 0; i < std::size(cases); ++i) prefs.SetFloat("f" + std::to_string(i), cases[i]);
  }
  FilePreferences again = Open();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::string key = "f" + std::to_string(i);
    // The fallback -7 is not among the cases, so a missing key cannot pass for a match.
    EXPECT_EQ(again.GetFloat(key, -7.0f), cases[i]) << key;
    // Types are kept apart: asking for an int under a float's key gives the fallback, not a
    // converted number.
    EXPECT_EQ(again.GetInt(key, -7), -7) << key << " came back as an int";
  }
  // Written the way a person would, not as the double nearest the float.
  std::string text = ReadAll(file_);
  EXPECT_THAT(text, HasSubstr("\"f0\": 0.5"));
  EXPECT_THAT(text, HasSubstr("\"f1\": 1.0"));
  // The comma pins the end of the number; the float's nearest double would read 0.10000000149 and
  // fail here.
  EXPECT_THAT(text, HasSubstr("\"f3\": 0.1,"));
  EXPECT_THAT(logs_, IsEmpty());
}

TEST_F(FilePreferencesTest, MissingFileIsSimplyEmpty) {
  FilePreferences prefs = Open();
  EXPECT_FALSE(prefs.HasKey("level"));
  EXPECT_THAT(logs_, IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(file_));  // reading alone writes nothing
}

// The name becomes the test's suffix, so it must be unique and made of letters and digits. The
// content is a std::string because one case starts with a zero byte. The complaint is only part of
// the expected log line.
struct BadFile {
  const char* name;
  std::string content;
  const char* complaint;
};

class FilePreferencesBadFile : public FilePreferencesTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(FilePreferencesBadFile, StartsFromDefaultsAndKeepsTheBadFileAside) {
  const BadFile& bad = GetParam();
  WriteAll(file_, bad.content);

  FilePreferences prefs = Open();
  // Some cases hold a readable level, such as the 3 in NestedObject, and even that is not taken:
  // one bad value rejects the whole file.
  EXPECT_FALSE(prefs.HasKey("level"));
  EXPECT_EQ(prefs.GetInt("level", 1), 1);
  ASSERT_THAT(logs_, SizeIs(1));
  EXPECT_THAT(logs_[0], HasSubstr(file_.string()));
  EXPECT_THAT(logs_[0], HasSubstr(bad.complaint));
  // Several contents include line breaks, and none may leak into the log and split the complaint.
  EXPECT_EQ(logs_[0].find('\n'), std::string::npos);

  // Moved aside before anything could be written over it, byte for byte, named for the time in UTC.
  std::vector<std::string> names = Entries(dir_.Path());
  // A single entry means the file was moved, not copied: prefs.json itself is gone until the next
  // save.
  ASSERT_THAT(names, ElementsAre(StartsWith("prefs.json.bad-")));
  EXPECT_THAT(names[0], testing::MatchesRegex("prefs\\.json\\.bad-20[0-9]{6}T[0-9]{6}Z"));
  EXPECT_EQ(ReadAll(dir_.Path() / names[0]), bad.content);

  // Unlike a folder in the file's place, bad content does not switch saving off once it has been
  // moved away.
  prefs.SetInt("level", 2);
  // The first complaint has to go, or it would be counted against the store opened next.
  logs_.clear();
  EXPECT_EQ(Open().GetInt("level"), 2);
  EXPECT_THAT(logs_, IsEmpty());
  EXPECT_EQ(ReadAll(dir_.Path() / names[0]), bad.content);
}

// The number cases fail at different limits: 4294967296 is 2^32 and past int, 1e300 fits a double
// but not a float, and 1e400 does not even fit a double, so it counts as bad JSON. JunkBytes gives
// its length of 12 because the leading zero would otherwise end the string. DeeplyNested goes
// 100000 brackets down, where a reader that recurses per level could run out of stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilePreferencesBadFile,
    ::testing::Values(BadFile{"NotJson", "level = 3\n", "not valid JSON"},
                      BadFile{"Truncated", "{\n  \"level\": 3,\n  \"name\": \"ma", "not valid JSON"},
                      BadFile{"Array", "[1, 2, 3]", "expected a JSON object, found array"},
                      BadFile{"TopLevelString", "\"level\"", "expected a JSON object, found string"},
                      BadFile{"NestedObject", "{\"level\": 3, \"save\": {\"slot\": 1}}",
                              "\"save\": unsupported value type object"},
                      BadFile{"Boolean", "{\"sound\": true}", "unsupported value type boolean"},
                      BadFile{"Null", "{\"sound\": null}", "unsupported value type null"},
                      BadFile{"IntTooBig", "{\"level\": 4294967296}", "integer out of range"},
                      BadFile{"FloatTooBig", "{\"volume\": 1e300}", "float out of range"},
                      BadFile{"Empty", "", "empty file"},
                      BadFile{"JunkBytes", std::string("\x00\xff\xfe\x7f\x01{\"level\"", 12), "not valid JSON"},
                      BadFile{"BadUtf8", "{\"name\": \"\xff\xfe\"}", "not valid JSON"},
                      BadFile{"NumberPastDouble", "{\"level\": 1e400}", "not valid JSON"},
                      BadFile{"DeeplyNested", "{\"save\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
                              "\"save\": unsupported value type array"},
                      BadFile{"TooLarge", "{\"pad\": \"" + std::string(9u << 20, 'x') + "\"}", "file is too large"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(FilePreferencesTest, AByteOrderMarkIsRead) {
  // The three leading bytes are the UTF-8 byte order mark; taken as content, they would get a good
  // file moved aside as bad JSON.
  WriteAll(file_, "\xEF\xBB\xBF{\"level\": 7}");
  EXPECT_EQ(Open().GetInt("level"), 7);
  EXPECT_THAT(logs_, IsEmpty());
}

TEST_F(FilePreferencesTest, AFolderInPlaceOfTheFileIsLeftAloneAndNothingIsSaved) {
  // The inner folder gives file_ some content, so the check at the end would notice if it had been
  // replaced or emptied.
  std::filesystem::create_directories(file_ / "inside");
  FilePreferences prefs = Open();
  ASSERT_THAT(logs_, SizeIs(1));
  EXPECT_THAT(logs_[0], HasSubstr(file_.string() + ": a folder, not a regular file; using defaults and not saving"));

  EXPECT_NO_THROW(prefs.SetInt("level", 5));
  EXPECT_EQ(prefs.GetInt("level"), 5) << "kept in memory for the rest of the run";
  EXPECT_THAT(logs_, SizeIs(1)) << "said once at start";
  EXPECT_TRUE(std::filesystem::exists(file_ / "inside"));
  EXPECT_THAT(Entries(dir_.Path()), ElementsAre("prefs.json")) << "no temp file left behind";
}

TEST_F(FilePreferencesTest, EarlierBadCopiesAreNeverOverwritten) {
  WriteAll(file_, "first junk");
  (void)Open();
  WriteAll(file_, "second junk");
  (void)Open();

  // Both opens can fall within the same second, when the time alone would give both copies one
  // name, so the second must find another.
  std::vector<std::string> names = Entries(dir_.Path());
  ASSERT_THAT(names, SizeIs(2));
  std::vector<std::string> contents{ReadAll(dir_.Path() / names[0]), ReadAll(dir_.Path() / names[1])};
  // The order is left open, since sorted names need not follow the order in which the copies were
  // made.
  EXPECT_THAT(contents, ::testing::UnorderedElementsAre("first junk", "second junk"));
  EXPECT_THAT(logs_, SizeIs(2));
}

TEST_F(FilePreferencesTest, FailedSaveLogsAndKeepsTheValueInMemory) {
  // Root ignores permission bits, so block the folder with a plain file instead.
  WriteAll(dir_.Path() / "blocker", "not a folder");
  FilePreferences prefs(dir_.Path() / "blocker" / "prefs.json", [this](const std::string& l) { logs_.push_back(l); });
  // A path below a plain file counts as missing when read, so the trouble first shows on saving.
  EXPECT_THAT(logs_, IsEmpty());

  EXPECT_NO_THROW(prefs.SetInt("level", 5));
  EXPECT_EQ(prefs.GetInt("level"), 5);
  ASSERT_THAT(logs_, SizeIs(1));
  EXPECT_THAT(logs_[0], HasSubstr((dir_.Path() / "blocker").string()));

  EXPECT_NO_THROW(prefs.DeleteAll());
  // Each failed save adds its own line, in contrast to the folder case, which is reported once at
  // the start.
  EXPECT_THAT(logs_, SizeIs(2));
}

TEST_F(FilePreferencesTest, LeftoverTempFileIsIgnoredThenCleanedByTheNextSave) {
  // The temporary store is gone at the end of this statement, leaving level 4 on disk and the
  // folder free for the next store.
  Open().SetInt("level", 4);
  // The text is cut short and holds a different level, so reading it by mistake would show as a 9
  // or as a complaint.
  WriteAll(dir_.Path() / "prefs.json.tmp", "{\"level\": 9");  // a writer killed mid-save

  FilePreferences prefs = Open();
  EXPECT_EQ(prefs.GetInt("level"), 4);
  prefs.SetInt("level", 5);
  EXPECT_THAT(Entries(dir_.Path()), ElementsAre("prefs.json"));
  EXPECT_THAT(logs_, IsEmpty());
}

TEST_F(FilePreferencesTest, ValuesJsonCannotHoldNeverSpoilTheFile) {
  FilePreferences prefs = Open();
  prefs.SetFloat("volume", 0.5f);
  // JSON has no form for NaN or infinity, so each is refused with one log line and the earlier 0.5
  // stays.
  prefs.SetFloat("volume", std::nanf(""));
  prefs.SetFloat("volume", std::numeric_limits<float>::infinity());
  EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
  EXPECT_THAT(logs_, SizeIs(2));

  // The byte 0xFF never occurs in valid UTF-8. What text is stored for it is left open; the test
  // asks only that the key survives and the file still parses, so that volume is not lost with it.
  prefs.SetString("name", "bad \xff utf8");
  logs_.clear();
  FilePreferences again = Open();
  EXPECT_THAT(logs_, IsEmpty());
  EXPECT_EQ(again.GetFloat("volume"), 0.5f);
  EXPECT_TRUE(again.HasKey("name"));
}

}  // namespace
}  // namespace engine
