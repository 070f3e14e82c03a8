// The saved game's promises when the data folder is not as the game left it: what cannot be read is
// never written over, nothing is written through a link or into a FIFO, and two games on one folder
// never take progress back. Leans on a fresh temp folder per test and fork for the second game.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "FilePreferencesFixture.h"
#include "support/InTheWay.h"
#include "support/SavedLevelReads.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace prefstest;

class FilePreferencesSafety : public FilePreferencesFixture {
 protected:
  FilePreferencesSafety() : FilePreferencesFixture("preferences.json") {}

  sigiltest::TempFolder elsewhere_;  // outside the data folder: nothing may change here
};

TEST_F(FilePreferencesSafety, WhatCannotBeReadIsLeftAsItIsAndNothingIsSaved) {
  for (const sigiltest::InTheWay& c : sigiltest::kInTheWay) {
    SCOPED_TRACE(c.name);
    sigiltest::TempFolder dir, elsewhere;
    const fs::path file = dir.Path() / "preferences.json";
    c.make(file, elsewhere.Path());
    std::vector<std::string> logs;
    {
      ::alarm(20);  // a FIFO opened for reading without O_NONBLOCK would wait here for ever
      FilePreferences prefs(file, [&logs](const std::string& line) { logs.push_back(line); });
      ::alarm(0);
      prefs.SetInt("PREF_CURRENT_LEVEL", 1);
      EXPECT_EQ(prefs.GetInt("PREF_CURRENT_LEVEL"), 1) << "the run goes on with the value in memory";
      EXPECT_FALSE(prefs.Saving());
    }
    ASSERT_THAT(logs, SizeIs(1)) << "one line, then silence";
    EXPECT_THAT(logs[0],
                HasSubstr(file.string() + ": " + c.what + ", not a regular file; using defaults and not saving"));
    struct stat st {};
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    EXPECT_FALSE(S_ISREG(st.st_mode)) << "what was there is still there";
    EXPECT_THAT(Entries(dir.Path()), ElementsAre("preferences.json")) << "no copy, no temp file";
    if (fs::exists(elsewhere.Path() / "precious")) {
      EXPECT_EQ(ReadAll(elsewhere.Path() / "precious"), sigiltest::kPrecious);
    }
  }
}

TEST_F(FilePreferencesSafety, AFileWithoutReadPermissionIsNotOverwritten) {
  WriteAll(file_, "{\"PREF_CURRENT_LEVEL\": 17}\n");
  ::chmod(file_.c_str(), 0);
  if (::geteuid() == 0) GTEST_SKIP() << "root reads through mode 000; the link, FIFO and folder rows show the rule";
  {
    FilePreferences prefs = Open();
    prefs.SetInt("PREF_CURRENT_LEVEL", 1);
  }
  ASSERT_THAT(logs_, SizeIs(1));
  EXPECT_THAT(logs_[0], HasSubstr("cannot open: Permission denied; using defaults and not saving"));
  ::chmod(file_.c_str(), 0644);
  EXPECT_EQ(ReadAll(file_), "{\"PREF_CURRENT_LEVEL\": 17}\n");
}

TEST_F(FilePreferencesSafety, NothingIsWrittenThroughALinkOrIntoAFifoAtTheOldTempName) {
  WriteAll(file_, "{\"PREF_CURRENT_LEVEL\": 3}\n");
  WriteAll(elsewhere_.Path() / "victim", "not yours\n");
  fs::create_symlink(elsewhere_.Path() / "victim", dir_.Path() / "preferences.json.tmp");
  {
    FilePreferences prefs = Open();
    prefs.SetInt("PREF_CURRENT_LEVEL", 4);
  }
  EXPECT_EQ(ReadAll(elsewhere_.Path() / "victim"), "not yours\n");
  EXPECT_EQ(Open().GetInt("PREF_CURRENT_LEVEL"), 4);

  fs::remove(dir_.Path() / "preferences.json.tmp");
  ASSERT_EQ(::mkfifo((dir_.Path() / "preferences.json.tmp").c_str(), 0644), 0);
  ::alarm(20);  // the old writer opened the FIFO and waited for a reader that never came
  Open().SetInt("PREF_CURRENT_LEVEL", 5);
  ::alarm(0);
  EXPECT_EQ(Open().GetInt("PREF_CURRENT_LEVEL"), 5);
  EXPECT_THAT(logs_, IsEmpty());
}

TEST_F(FilePreferencesSafety, ANumberThatIsNoIntegerIsKeptAsideBeforeAnIntegerReplacesIt) {
  for (const char* level : {"5.0", "1e2", "\"5\""}) {
    SCOPED_TRACE(level);
    sigiltest::TempFolder dir;
    const fs::path file = dir.Path() / "preferences.json";
    const std::string before = std::string("{\"PREF_CURRENT_LEVEL\": ") + level + ", \"PREF_SOUND\": 1}\n";
    WriteAll(file, before);
    std::vector<std::string> logs;
    {
      FilePreferences prefs(file, [&logs](const std::string& line) { logs.push_back(line); });
      EXPECT_THAT(logs, IsEmpty());
      prefs.SetInt("PREF_CURRENT_LEVEL", 1);
      prefs.SetInt("PREF_CURRENT_LEVEL", 2);  // one copy is enough
      prefs.SetInt("PREF_SOUND", 0);          // the same type as before: no copy needed
    }
    std::vector<std::string> names = Entries(dir.Path());
    ASSERT_THAT(names, ElementsAre("preferences.json", StartsWith("preferences.json.bad-")));
    EXPECT_EQ(ReadAll(dir.Path() / names[1]), before);
    ASSERT_THAT(logs, SizeIs(1));
    EXPECT_THAT(logs[0], HasSubstr("key \"PREF_CURRENT_LEVEL\" held"));
    EXPECT_THAT(logs[0], HasSubstr("the file as it was is kept as " + names[1]));
    EXPECT_EQ(FilePreferences(file, nullptr).GetInt("PREF_CURRENT_LEVEL"), 2);
  }
}

TEST_F(FilePreferencesSafety, ASecondGameOnTheFolderSaysSoAndDoesNotSave) {
  FilePreferences first = Open();
  FilePreferences second = Open();
  first.SetInt("PREF_CURRENT_LEVEL", 21);
  second.SetInt("PREF_CURRENT_LEVEL", 3);
  second.SetInt("PREF_CURRENT_LEVEL", 4);
  first.SetInt("PREF_CURRENT_LEVEL", 22);
  ASSERT_THAT(logs_, SizeIs(1));
  EXPECT_THAT(logs_[0],
              HasSubstr("another game is saving in " + dir_.Path().string() + "; this one plays on without saving"));
  EXPECT_FALSE(second.Saving());
  EXPECT_EQ(second.GetInt("PREF_CURRENT_LEVEL"), 4) << "the second game still plays with its values";
  EXPECT_EQ(FilePreferences(file_, nullptr).GetInt("PREF_CURRENT_LEVEL"), 22);
}

TEST_F(FilePreferencesSafety, AGameNeverSavesOverProgressAnotherGameMadeSinceItStarted) {
  WriteAll(file_, "{\"PREF_CURRENT_LEVEL\": 20}\n");
  FilePreferences late = Open();  // B: read level 20, wins nothing yet
  {
    FilePreferences early = Open();  // A: wins levels 21 to 30, then quits
    for (int level = 21; level <= 30; ++level) early.SetInt("PREF_CURRENT_LEVEL", level);
  }
  late.SetInt("PREF_CURRENT_LEVEL", 21);  // B's one win
  ASSERT_THAT(logs_, SizeIs(1));
  EXPECT_THAT(logs_[0], HasSubstr("changed by another game since this one read it; this one plays on without saving"));
  EXPECT_EQ(FilePreferences(file_, nullptr).GetInt("PREF_CURRENT_LEVEL"), 30);
}

// Eight games win levels on one folder as fast as they can while a reader polls the file: every
// read is a whole file, and the saved level never goes down.
TEST_F(FilePreferencesSafety, EightWritersAndAReaderNeverSeeATornFileOrALowerLevel) {
  constexpr int kWriters = 8;
  WriteAll(file_, "{\"PREF_CURRENT_LEVEL\": 0}\n");
  std::vector<pid_t> writers;
  for (int w = 0; w < kWriters; ++w) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Half start at once, half a little later, so some read the file after others saved.
      if (w % 2) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      FilePreferences prefs(file_, nullptr);
      for (int win = 0; win < 300; ++win) prefs.SetInt("PREF_CURRENT_LEVEL", prefs.GetInt("PREF_CURRENT_LEVEL") + 1);
      ::_exit(prefs.Saving() ? 0 : 3);
    }
    writers.push_back(child);
  }

  sigiltest::SavedLevelReads seen;
  int saved = 0;
  for (std::size_t done = 0; done < writers.size();) {
    for (pid_t& p : writers) {
      int status = 0;
      if (p > 0 && ::waitpid(p, &status, WNOHANG) == p) {
        p = 0;
        ++done;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) ++saved;
      }
    }
    seen.Take(ReadAll(file_));
  }
  EXPECT_GE(saved, 1) << "some game kept saving";
  EXPECT_EQ(seen.torn, 0) << "of " << seen.reads << " reads";
  EXPECT_EQ(seen.backwards, 0) << "of " << seen.reads << " reads";
  EXPECT_GE(seen.highest, 300) << "at least one game saved all its wins";
  EXPECT_THAT(Entries(dir_.Path()), ElementsAre("preferences.json")) << "no temp file left behind";
  RecordProperty("reads", seen.reads);
}

}  // namespace
}  // namespace engine
