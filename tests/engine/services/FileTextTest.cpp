// Whole files read for the scenes, templates and controllers: contents longer than one read block
// arrive whole and byte for byte, and a missing file and a folder fail differently.
#include "engine/services/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace engine {
namespace {

TEST(FileText, ReadsEveryByteOfFilesOfAnySize) {
  sigiltest::TempFolder dir;
  std::string big;
  for (int i = 0; i < 200'000; ++i) big += static_cast<char>(i * 7 % 256);  // zero bytes included
  for (const std::string& contents : {std::string(), std::string("{}\n"), big}) {
    const std::filesystem::path file = dir.Path() / "scene.json";
    sigiltest::WriteAll(file, contents);
    bool opened = false;
    const auto text = ReadFileText(file, opened);
    EXPECT_TRUE(opened);
    ASSERT_TRUE(text.has_value()) << contents.size() << " bytes";
    EXPECT_EQ(*text, contents);
  }
}

TEST(FileText, AMissingFileDoesNotOpenAndAFolderDoesNotRead) {
  sigiltest::TempFolder dir;
  bool opened = true;
  EXPECT_FALSE(ReadFileText(dir.Path() / "missing.json", opened).has_value());
  EXPECT_FALSE(opened);
  EXPECT_FALSE(ReadFileText(dir.Path(), opened).has_value());
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace engine
