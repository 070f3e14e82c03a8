// Saved preferences: defaults of a fresh install, the integer form of switches, the odd
// sensitivity key, and values that outlive the process.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/FilePreferences.h"
#include "engine/services/MemoryPreferences.h"
#include "game/GameModule.h"
#include "game/flow/CommonSaves.h"
#include "game/shared/MathUtility.h"
#include "support/TempFolder.h"

namespace {

using engine::MemoryPreferences;
using game::CommonSaves;

// A runtime whose scene holds only the saved preferences.
struct SavesWorld {
  // The game's types must be registered before the scene text is loaded, since the scene names the
  // CommonSaves component by its type.
  explicit SavesWorld(engine::Services services) : rt(std::move(services)) {
    game::RegisterGame(rt);
    rt.LoadSceneFromText(R"({"objects": [{"name": "Saves", "components": [{"type": "CommonSaves"}]}]})", "Saves");
  }
  CommonSaves& saves() { return *CommonSaves::instance; }
  // The cast is unchecked, so call this only in a world built on Services::Fakes() with its
  // preferences left as they are. The restart test swaps in FilePreferences and therefore stays
  // away from it.
  MemoryPreferences& memory() { return static_cast<MemoryPreferences&>(rt.GetPreferences()); }
  engine::Runtime rt;
};

TEST(MathUtilityTest, SwitchesAreOnAboveZeroAndStoredAsOneOrZero) {
  // 2 counts as on and -1 as off, which separates "above zero" from both "not zero" and "equal to
  // one".
  const struct {
    int stored;
    bool on;
  } cases[] = {{2, true}, {1, true}, {0, false}, {-1, false}, {-100, false}};
  for (const auto& c : cases) EXPECT_EQ(game::MathUtility::int2bool(c.stored), c.on) << c.stored;
  EXPECT_EQ(game::MathUtility::bool2int(true), 1);
  EXPECT_EQ(game::MathUtility::bool2int(false), 0);
}

TEST(CommonSavesTest, AFreshInstallReadsTheDefaults) {
  SavesWorld w(engine::Services::Fakes());
  EXPECT_EQ(w.saves().GetCurrentLevel(), 0);
  EXPECT_TRUE(w.saves().GetSoundState());
  EXPECT_TRUE(w.saves().GetVibrationState());
  EXPECT_TRUE(w.saves().GetIsFirstPlay());
  EXPECT_EQ(w.saves().GetTouchSensivity(), 0.5f);
  EXPECT_EQ(w.saves().GetCoin(), 0);
  // A getter that stored its default on first reading would show up in this list.
  EXPECT_TRUE(w.memory().Writes().empty()) << "reading never writes";
}

TEST(CommonSavesTest, StoredSwitchesMapThroughTheIntegerRuleAndAreWrittenBackAsOneOrZero) {
  SavesWorld w(engine::Services::Fakes());
  const char* keys[] = {"PREF_SOUND", "PREF_VIBRATION", "PREF_IS_FIRST_PLAY"};
  // The index k must mean the same switch here, in write and in keys: 0 sound, 1 vibration, 2
  // first play.
  auto read = [&](int k) {
    return k == 0 ? w.saves().GetSoundState() : k == 1 ? w.saves().GetVibrationState() : w.saves().GetIsFirstPlay();
  };
  auto write = [&](int k, bool v) {
    k == 0 ? w.saves().SetSoundState(v) : k == 1 ? w.saves().SetVibrationState(v) : w.saves().SetIsFirstPlay(v);
  };
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(keys[k]);
    // The raw value is put under the key directly, past the setters, because they could store only
    // 1 or 0.
    w.memory().SetInt(keys[k], 2);
    EXPECT_TRUE(read(k));
    w.memory().SetInt(keys[k], -1);
    EXPECT_FALSE(read(k));
    // Drops the two SetInt calls made above, so that the list below holds only what the setters
    // wrote.
    w.memory().ClearWrites();
    write(k, true);
    write(k, false);
    using Op = MemoryPreferences::Write::Op;
    // Compares the whole list: one integer write per call, in call order and under the right key.
    // An extra write or a different type of value would fail.
    EXPECT_EQ(w.memory().Writes(),
              (std::vector<MemoryPreferences::Write>{{keys[k], "1", Op::SetInt}, {keys[k], "0", Op::SetInt}}));
  }
}

TEST(CommonSavesTest, LevelCoinsAndSensitivityGoUnderTheirOwnKeys) {
  SavesWorld w(engine::Services::Fakes());
  w.saves().SetCurrentLevel(41);
  w.saves().SetCoin(7);
  w.saves().SetTouchSensivity(0.25f);
  EXPECT_EQ(w.memory().GetInt("PREF_CURRENT_LEVEL"), 41) << "stored as given, not cropped to the catalogue";
  EXPECT_EQ(w.memory().GetInt("PREF_COIN"), 7);
  EXPECT_EQ(w.memory().GetFloat("TOUCH_SENSIVITY"), 0.25f);
  // The sensitivity key has no PREF_ prefix, unlike the others. Renaming it to match would make
  // values saved earlier read as the default.
  EXPECT_FALSE(w.memory().HasKey("PREF_TOUCH_SENSIVITY"));
  EXPECT_EQ(w.saves().GetCurrentLevel(), 41);
  EXPECT_EQ(w.saves().GetTouchSensivity(), 0.25f);
}

TEST(CommonSavesTest, ADamagedNegativeLevelReadsAsZeroAndIsReportedOnce) {
  SavesWorld w(engine::Services::Fakes());
  w.memory().SetInt("PREF_CURRENT_LEVEL", -3);
  EXPECT_EQ(w.saves().GetCurrentLevel(), 0);
  // The second read must give the same level without adding another log line; the count below
  // covers both reads.
  EXPECT_EQ(w.saves().GetCurrentLevel(), 0);
  EXPECT_EQ(w.rt.GetLog().Count("saved PREF_CURRENT_LEVEL is -3"), 1u);
}

// Integers are limited to the range 0 to 1000000000, and values of another type read as 0: the
// text "5" is not parsed and 2.5 is not rounded. A null in says marks a valid value that must
// cause no report, including both ends of the range.
TEST(CommonSavesTest, DamagedSavedLevelsReadAsAPlayableLevelAndAreReportedOnce) {
  const struct {
    const char* what;
    std::function<void(MemoryPreferences&)> store;
    int reads;
    const char* says;
  } rows[] = {
      {"the lowest int", [](MemoryPreferences& m) { m.SetInt("PREF_CURRENT_LEVEL", INT_MIN); }, 0,
       "saved PREF_CURRENT_LEVEL is -2147483648; playing from level 0"},
      {"the highest int", [](MemoryPreferences& m) { m.SetInt("PREF_CURRENT_LEVEL", INT_MAX); }, 1000000000,
       "saved PREF_CURRENT_LEVEL is 2147483647; playing from level 1000000000"},
      {"a text", [](MemoryPreferences& m) { m.SetString("PREF_CURRENT_LEVEL", "5"); }, 0,
       "saved PREF_CURRENT_LEVEL is not a whole number; playing from level 0"},
      {"a fraction", [](MemoryPreferences& m) { m.SetFloat("PREF_CURRENT_LEVEL", 2.5f); }, 0,
       "saved PREF_CURRENT_LEVEL is not a whole number; playing from level 0"},
      {"a stored zero", [](MemoryPreferences& m) { m.SetInt("PREF_CURRENT_LEVEL", 0); }, 0, nullptr},
      {"the highest level", [](MemoryPreferences& m) { m.SetInt("PREF_CURRENT_LEVEL", 1000000000); }, 1000000000,
       nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // A new world for each row, so neither the stored value nor the fact that a report was already
    // made carries over.
    SavesWorld w(engine::Services::Fakes());
    row.store(w.memory());
    EXPECT_EQ(w.saves().GetCurrentLevel(), row.reads);
    // Reads twice on purpose, so that the count of one below proves the report is not repeated.
    EXPECT_EQ(w.saves().GetCurrentLevel(), row.reads);
    if (row.says) {
      EXPECT_EQ(w.rt.GetLog().Count(row.says), 1u);
    } else {
      // Searches for the bare key, so a report in any wording that names it would be caught.
      EXPECT_EQ(w.rt.GetLog().Count("PREF_CURRENT_LEVEL"), 0u);
    }
  }
}

TEST(CommonSavesTest, ValuesSurviveARestartOfTheProcess) {
  // Declared outside both blocks so that the folder outlives the two worlds that use it.
  const sigiltest::TempFolder dir("sigil-saves");
  const std::filesystem::path file = dir.Path() / "preferences.json";
  // Each call builds a separate FilePreferences on the same path, so the file is all that the two
  // worlds have in common. The callback ignores its messages.
  auto servicesOnFile = [&] {
    engine::Services s = engine::Services::Fakes();
    s.preferences = std::make_unique<engine::FilePreferences>(file, [](const std::string&) {});
    return s;
  };
  {
    // The block ends this world before the second one opens the file, which stands in for the
    // process ending. The values differ from the defaults, so a lost write cannot pass unnoticed.
    SavesWorld first(servicesOnFile());
    first.saves().SetCurrentLevel(12);
    first.saves().SetSoundState(false);
    first.saves().SetVibrationState(false);
    first.saves().SetTouchSensivity(0.75f);
  }
  {
    SavesWorld second(servicesOnFile());
    EXPECT_EQ(second.saves().GetCurrentLevel(), 12);
    EXPECT_FALSE(second.saves().GetSoundState());
    EXPECT_FALSE(second.saves().GetVibrationState());
    EXPECT_TRUE(second.saves().GetIsFirstPlay()) << "never written, still the default";
    // 0.75 has an exact binary form, so plain equality is fair after the trip through the file.
    EXPECT_EQ(second.saves().GetTouchSensivity(), 0.75f);
  }
}

}  // namespace
