// Behaviour every preference store shares, run against the file store and the in-memory fake alike.
// Leans on GoogleTest value parameters; the fake's change record is checked at the end.
#include "engine/services/FilePreferences.h"
#include "engine/services/MemoryPreferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/TempFolder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds two Preferences implementations to one set of expectations. Each StoreKind pairs a label
// with a factory; the fixture's SetUp calls the factory before each test body, so a body starts
// with an empty store of its own and reaches it through the base interface alone. The
// instantiation at the end supplies the kinds, and a new store joins the contract by being listed
// there. A separate test then uses MemoryPreferences directly, because it checks the list of
// changes that store keeps.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<Preferences>(const std::filesystem::path&)> make;
};

class PreferencesContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override { store_ = GetParam().make(dir_.Path() / "prefs.json"); }

  // Declared before store_ so that it is destroyed after it: members go in reverse order, and the
  // folder must outlive a store that holds a path inside it.
  sigiltest::TempFolder dir_;
  std::unique_ptr<Preferences> store_;
};

TEST_P(PreferencesContract, MissingKeysGiveTheDefault) {
  EXPECT_FALSE(store_->HasKey("level"));
  EXPECT_EQ(store_->GetInt("level"), 0);
  EXPECT_EQ(store_->GetInt("level", 7), 7);
  EXPECT_EQ(store_->GetFloat("volume"), 0.0f);
  EXPECT_EQ(store_->GetFloat("volume", 0.8f), 0.8f);
  EXPECT_EQ(store_->GetString("name"), "");
  EXPECT_EQ(store_->GetString("name", "mage"), "mage");
}

// No conversion takes place between types: the int 3 is not read as 3.0f, and the string "12" is
// not parsed as 12. The defaults passed here differ from 0 and "", so a result shows which path
// was taken.
TEST_P(PreferencesContract, ReadingAsAnotherTypeGivesTheDefault) {
  store_->SetInt("level", 3);
  store_->SetFloat("volume", 0.5f);
  store_->SetString("name", "12");

  EXPECT_EQ(store_->GetInt("level", -1), 3);
  EXPECT_EQ(store_->GetFloat("level", -1.0f), -1.0f);
  EXPECT_EQ(store_->GetString("level", "none"), "none");

  EXPECT_EQ(store_->GetFloat("volume", -1.0f), 0.5f);
  EXPECT_EQ(store_->GetInt("volume", -1), -1);
  EXPECT_EQ(store_->GetString("volume", "none"), "none");

  EXPECT_EQ(store_->GetString("name"), "12");
  EXPECT_EQ(store_->GetInt("name", -1), -1);
  EXPECT_EQ(store_->GetFloat("name", -1.0f), -1.0f);
}

// A key has one value and one type at a time. After 4 is replaced by "four", asking for an int
// gives the default -1, not the old 4.
TEST_P(PreferencesContract, SetReplacesValueAndType) {
  store_->SetInt("level", 3);
  store_->SetInt("level", 4);
  EXPECT_EQ(store_->GetInt("level"), 4);

  store_->SetString("level", "four");
  EXPECT_EQ(store_->GetInt("level", -1), -1);
  EXPECT_EQ(store_->GetString("level"), "four");

  store_->SetFloat("level", 4.5f);
  EXPECT_EQ(store_->GetString("level", "gone"), "gone");
  EXPECT_EQ(store_->GetFloat("level"), 4.5f);
}

TEST_P(PreferencesContract, DeleteRemovesOneKeyOrAll) {
  store_->SetInt("level", 3);
  store_->SetString("name", "mage");
  store_->DeleteKey("level");
  // Deleting a key that was not set must be harmless and, for the file store, must not log.
  store_->DeleteKey("never-set");
  EXPECT_FALSE(store_->HasKey("level"));
  EXPECT_EQ(store_->GetInt("level", 9), 9);
  EXPECT_TRUE(store_->HasKey("name"));

  store_->DeleteAll();
  EXPECT_FALSE(store_->HasKey("name"));
  store_->SetInt("level", 1);  // still usable afterwards
  EXPECT_EQ(store_->GetInt("level"), 1);
}

// The last argument turns the label into the test name's suffix, so labels must be unique and hold
// just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stores, PreferencesContract,
                         ::testing::Values(StoreKind{"Memory",
                                                     [](const std::filesystem::path&) -> std::unique_ptr<Preferences> {
                                                       return std::make_unique<MemoryPreferences>();
                                                     }},
                                           StoreKind{
                                               "File",
                                               [](const std::filesystem::path& file) -> std::unique_ptr<Preferences> {
                                                 return std::make_unique<FilePreferences>(
                                                     file, [](const std::string& line) {
                                                       // Any line the file store logs fails the test, so
                                                       // starting without a prefs.json has to be silent
                                                       // too.
                                                       ADD_FAILURE() << "unexpected log: " << line;
                                                     });
                                               }}),
                         [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

// Values are recorded as text: 1.0f becomes "1.0", not "1". Two writes to one key stay two
// entries, and deletions leave the unused fields empty.
TEST(MemoryPreferences, RecordsEveryChangeInOrder) {
  using Op = MemoryPreferences::Write::Op;
  MemoryPreferences prefs;
  prefs.SetInt("level", 3);
  prefs.SetFloat("volume", 1.0f);
  prefs.SetFloat("volume", 0.25f);
  prefs.SetString("name", "mage");
  prefs.DeleteKey("name");
  prefs.DeleteAll();

  EXPECT_THAT(prefs.Writes(), ElementsAre(MemoryPreferences::Write{"level", "3", Op::SetInt},
                                          MemoryPreferences::Write{"volume", "1.0", Op::SetFloat},
                                          MemoryPreferences::Write{"volume", "0.25", Op::SetFloat},
                                          MemoryPreferences::Write{"name", "mage", Op::SetString},
                                          MemoryPreferences::Write{"name", "", Op::DeleteKey},
                                          MemoryPreferences::Write{"", "", Op::DeleteAll}));
  prefs.ClearWrites();
  EXPECT_THAT(prefs.Writes(), IsEmpty());
}

}  // namespace
}  // namespace engine
