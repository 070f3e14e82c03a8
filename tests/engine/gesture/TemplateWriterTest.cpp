// Template files out: the exact bytes, escaping that reads back, and file errors reported, not thrown.
// Leans on the reader for the round trips.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gesture/TemplateReader.h"
#include "engine/gesture/TemplateWriter.h"
#include "support/TempFolder.h"

using engine::gesture::ParseTemplate;
using engine::gesture::Point;
using engine::gesture::WriteTemplate;
using engine::gesture::WriteTemplateFile;

namespace {

// WriteTemplate is pinned first as whole strings that start with this declaration. Its text then
// goes through ParseTemplate to check that points and names survive. WriteTemplateFile comes last,
// run on real temporary folders and judged by the bytes on disk, the directory listing and the
// error text. The success case compares the file with WriteTemplate's own output, so the format is
// fixed by the string tests alone.
const std::string Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n";

// No points means no Stroke tag, yet the Gesture element keeps its name and a separate closing
// tag.
TEST(TemplateWriter, EmptyPointListWritesNoStroke) {
  EXPECT_EQ(WriteTemplate({}, "fire"), Declaration + "<Gesture Name = \"fire\">\n</Gesture>\n");
}

TEST(TemplateWriter, WritesEachLineExactlyWithSevenSignificantDigits) {
  // 12345678 is exact in a float, so 1.234568e+07 shows the rounding to seven digits and nothing
  // else. The same limit prints 0.1f as 0.1, not 0.100000001.
  const std::vector<Point> points{{1.5f, -2.0f, 0}, {0.1f, 1e-7f, 0}, {12345678.0f, 1.0f / 3.0f, 0}};
  EXPECT_EQ(WriteTemplate(points, "earth"),
            Declaration +
                "<Gesture Name = \"earth\">\n"
                "\t<Stroke>\n"
                "\t\t<Point X = \"1.5\" Y = \"-2\" T = \"0\" Pressure = \"0\" />\n"
                "\t\t<Point X = \"0.1\" Y = \"1e-07\" T = \"0\" Pressure = \"0\" />\n"
                "\t\t<Point X = \"1.234568e+07\" Y = \"0.3333333\" T = \"0\" Pressure = \"0\" />\n"
                "\t</Stroke>\n"
                "</Gesture>\n");
}

TEST(TemplateWriter, StrokeChangesCloseAndOpenStrokesAndReadBack) {
  // Stroke -1 means outside any stroke: its point goes straight under Gesture. The step from -1 to
  // 0 only opens a Stroke, 0 to 0 keeps it open, and 0 to 1 closes one and opens the next.
  const std::vector<Point> points{{1, 1, -1}, {2, 2, 0}, {3, 3, 0}, {4, 4, 1}};
  const std::string text = WriteTemplate(points, "z");
  EXPECT_EQ(text, Declaration +
                      "<Gesture Name = \"z\">\n"
                      "\t\t<Point X = \"1\" Y = \"1\" T = \"0\" Pressure = \"0\" />\n"
                      "\t<Stroke>\n"
                      "\t\t<Point X = \"2\" Y = \"2\" T = \"0\" Pressure = \"0\" />\n"
                      "\t\t<Point X = \"3\" Y = \"3\" T = \"0\" Pressure = \"0\" />\n"
                      "\t</Stroke>\n"
                      "\t<Stroke>\n"
                      "\t\t<Point X = \"4\" Y = \"4\" T = \"0\" Pressure = \"0\" />\n"
                      "\t</Stroke>\n"
                      "</Gesture>\n");
  std::string error;
  const auto read = ParseTemplate(text, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->Points, points);
}

TEST(TemplateWriter, NamesWithMarkupCharactersReadBackUnchanged) {
  // XML turns a raw tab or newline inside an attribute into a space, so those two names test more
  // than the markup characters do.
  for (const std::string name : {"a&b<c>d", "say \"hi\"", "it's", "tab\there", "two\nlines", "fire"}) {
    const std::string text = WriteTemplate(std::vector<Point>{{0, 0, 0}}, name);
    std::string error;
    const auto read = ParseTemplate(text, error);
    ASSERT_TRUE(read) << name << ": " << error;
    EXPECT_EQ(read->Name, name);
  }
  // The round trip would also pass if writer and reader agreed on a wrong escape, so this looks at
  // the raw text.
  EXPECT_NE(WriteTemplate({}, "<&>").find("Name = \"&lt;&amp;&gt;\""), std::string::npos);
}

TEST(TemplateWriter, FileIsCreatedOrOverwrittenAndFailuresAreReported) {
  const sigiltest::TempFolder folder("sigil-gesture-writer");
  const std::filesystem::path& dir = folder.Path();
  const auto file = dir / "air-133.xml";
  const std::vector<Point> points{{10, 20, 0}, {30, 40, 0}};
  std::string error;

  // The second save to the same path must replace the first completely, name and points included.
  ASSERT_TRUE(WriteTemplateFile(file, std::vector<Point>{{1, 1, 0}}, "old", error)) << error;
  ASSERT_TRUE(WriteTemplateFile(file, points, "air", error)) << error;
  // Binary mode keeps line ends untranslated, so the comparison is byte for byte.
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), WriteTemplate(points, "air"));

  // A missing folder is made (a fresh install's data folder); one that cannot be is reported.
  EXPECT_TRUE(WriteTemplateFile(dir / "new-folder" / "x.xml", points, "air", error)) << error;
  EXPECT_TRUE(std::filesystem::exists(dir / "new-folder" / "x.xml"));
  // The unnamed stream closes at the end of the statement, so a regular file already stands where
  // the next save needs a folder.
  std::ofstream(dir / "a-file") << "not a folder";
  EXPECT_FALSE(WriteTemplateFile(dir / "a-file" / "x.xml", points, "air", error));
  EXPECT_NE(error.find("a-file"), std::string::npos) << error;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Sorted because directory iteration has no fixed order. Entries are listed by name and not
// opened, so links and FIFOs are fine here.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A failed save leaves the template that was there and no junk beside it, and says why.
TEST(TemplateWriter, AWriteThatFailsLeavesTheOldFileAndNoJunkAndSaysWhy) {
  const sigiltest::TempFolder folder("sigil-gesture-full"), elsewhereFolder("sigil-gesture-elsewhere");
  const std::filesystem::path& dir = folder.Path();
  const std::string elsewhere = elsewhereFolder.Path().string();
  // Each of these points takes 63 bytes as a line, about 126,000 in all, far over the 4096 byte
  // limit set below.
  const std::vector<Point> longStroke(2000, Point{123.456f, 654.321f, 0});
  std::string error;
  ASSERT_TRUE(WriteTemplateFile(dir / "fire.xml", std::vector<Point>{{1, 1, 0}}, "fire", error)) << error;
  const std::string good = Read(dir / "fire.xml");

  // A full disk: the process may write no more than 4 KiB to a file.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The limit is set in a child because a lowered hard limit cannot normally be raised again and
  // would hit every later test.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // process, so the writer gets the chance to report it.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string why;
    // A gtest failure recorded in the child would not reach the parent, so the verdict travels as
    // the exit status. Leaving by _exit also keeps the child from running destructors for the
    // folders the parent still uses.
    const bool saved = WriteTemplateFile(dir / "fire.xml", longStroke, "fire", why);
    ::_exit(!saved && why.find("template file " + (dir / "fire.xml").string() + ": not saved: cannot write") == 0 &&
                    why.find("File too large") != std::string::npos
                ? 0
                : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WIFEXITED comes first because a child killed by a signal has no meaningful exit status.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed save was not reported as it should be";
  EXPECT_EQ(Read(dir / "fire.xml"), good) << "the template saved before is whole";
  EXPECT_EQ(Names(dir), std::vector<std::string>{"fire.xml"}) << "no torn or empty file beside it";

  // A link where the template goes is not followed; a FIFO is not opened (the old writer hung there).
  std::ofstream(elsewhere + "/victim") << "not yours";
  // The link points at an ordinary file, so following it would succeed and overwrite the victim.
  std::filesystem::create_symlink(elsewhere + "/victim", dir / "earth.xml");
  EXPECT_FALSE(WriteTemplateFile(dir / "earth.xml", longStroke, "earth", error));
  EXPECT_NE(error.find("is a symbolic link"), std::string::npos) << error;
  EXPECT_EQ(Read(elsewhere + "/victim"), "not yours");
  // Opening a FIFO for writing normally blocks until a reader appears. The alarm ends a hung run
  // after 20 seconds and is cancelled once the call returns.
  ASSERT_EQ(::mkfifo((dir / "water.xml").c_str(), 0644), 0);
  ::alarm(20);
  EXPECT_FALSE(WriteTemplateFile(dir / "water.xml", longStroke, "water", error));
  ::alarm(0);
  EXPECT_NE(error.find("is a FIFO"), std::string::npos) << error;
  // The refused link and FIFO keep their places, and no helper file is left from any of the failed
  // saves.
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"earth.xml", "fire.xml", "water.xml"}));
}

}  // namespace
