// Text assets from a folder on disk when the folder is not what the game expects: missing, a
// file, holding folders or empty files. Leans on a fresh temp folder per test.
#include "engine/services/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace engine {
namespace {

using sigiltest::WriteAll;

std::vector<std::string> Paths(const std::vector<TextAsset>& assets) {
  std::vector<std::string> out;
  for (const TextAsset& a : assets) out.push_back(a.path + "=" + a.text);
  return out;
}

TEST(FolderResources, FoldersThatAreMissingOrNotFoldersGiveNothingAndOddEntriesAreLeftOut) {
  sigiltest::TempFolder dir;
  const std::filesystem::path root = dir.Path() / "Resources";
  std::filesystem::create_directories(root / "Data" / "Old" / "nested.xml");
  WriteAll(root / "Data" / "Old" / "b.xml", "B");
  WriteAll(root / "Data" / "Old" / "a.xml", "A");
  WriteAll(root / "Data" / "Old" / "empty.xml", "");
  WriteAll(root / "Data" / "Old" / "nested.xml" / "deep.xml", "D");
  WriteAll(root / "Data" / "File", "not a folder");
  const struct {
    std::filesystem::path root;
    const char* folder;
    std::vector<std::string> found;
  } rows[] = {
      {root, "Data/Old/", {"Data/Old/a.xml=A", "Data/Old/b.xml=B", "Data/Old/empty.xml="}},
      {root, "Data/Old//", {"Data/Old/a.xml=A", "Data/Old/b.xml=B", "Data/Old/empty.xml="}},
      {root, "Data/Missing/", {}},
      {root, "Data/File", {}},
      {root, "", {}},
      {dir.Path() / "NoResources", "Data/Old/", {}},
      {root / "Data" / "File", "Data/Old/", {}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Paths(FolderResources(row.root).LoadAll(row.folder)), row.found) << row.root << " " << row.folder;
  }
}

// Files are read in blocks: one that ends part way into a block, or holds NUL bytes, comes back
// byte for byte.
TEST(FolderResources, LongFilesComeBackWhole) {
  sigiltest::TempFolder dir;
  std::string text;
  for (int i = 0; text.size() < 200 * 1024 + 17; ++i)
    text += std::to_string(i) + (i % 7 == 0 ? std::string(1, '\0') : ",");
  std::filesystem::create_directories(dir.Path() / "Data");
  WriteAll(dir.Path() / "Data" / "long.xml", text);
  const std::vector<TextAsset> found = FolderResources(dir.Path()).LoadAll("Data");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].text.size(), text.size());
  EXPECT_TRUE(found[0].text == text);
}

}  // namespace
}  // namespace engine
