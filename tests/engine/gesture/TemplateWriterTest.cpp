// Template files out: the exact bytes, escaping that reads back, and file errors reported, not thrown.
// Leans on the reader for the round trips.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gesture/TemplateReader.h"
#include "engine/gesture/TemplateWriter.h"

using engine::gesture::ParseTemplate;
using engine::gesture::Point;
using engine::gesture::WriteTemplate;
using engine::gesture::WriteTemplateFile;

namespace {

const std::string Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n";

TEST(TemplateWriter, EmptyPointListWritesNoStroke) {
  EXPECT_EQ(WriteTemplate({}, "fire"), Declaration + "<Gesture Name = \"fire\">\n</Gesture>\n");
}

TEST(TemplateWriter, WritesEachLineExactlyWithSevenSignificantDigits) {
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
  for (const std::string name : {"a&b<c>d", "say \"hi\"", "it's", "tab\there", "two\nlines", "fire"}) {
    const std::string text = WriteTemplate(std::vector<Point>{{0, 0, 0}}, name);
    std::string error;
    const auto read = ParseTemplate(text, error);
    ASSERT_TRUE(read) << name << ": " << error;
    EXPECT_EQ(read->Name, name);
  }
  EXPECT_NE(WriteTemplate({}, "<&>").find("Name = \"&lt;&amp;&gt;\""), std::string::npos);
}

TEST(TemplateWriter, FileIsCreatedOrOverwrittenAndFailuresAreReported) {
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const auto dir = std::filesystem::temp_directory_path() / std::string("sigil-gesture-writer-").append(std::to_string(stamp));
  std::filesystem::create_directories(dir);
  const auto file = dir / "air-133.xml";
  const std::vector<Point> points{{10, 20, 0}, {30, 40, 0}};
  std::string error;

  ASSERT_TRUE(WriteTemplateFile(file, std::vector<Point>{{1, 1, 0}}, "old", error)) << error;
  ASSERT_TRUE(WriteTemplateFile(file, points, "air", error)) << error;
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), WriteTemplate(points, "air"));

  // A missing folder is made (a fresh install's data folder); one that cannot be is reported.
  EXPECT_TRUE(WriteTemplateFile(dir / "new-folder" / "x.xml", points, "air", error)) << error;
  EXPECT_TRUE(std::filesystem::exists(dir / "new-folder" / "x.xml"));
  std::ofstream(dir / "a-file") << "not a folder";
  EXPECT_FALSE(WriteTemplateFile(dir / "a-file" / "x.xml", points, "air", error));
  EXPECT_NE(error.find("a-file"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
