// Level select and settings: a chosen level is stored even when it is lower and the scene is
// built again on it; buttons under a hidden parent are not listed; the sound and vibration
// switches mirror the store, mute the menu's sources, reach the haptics, and survive a restart
// of the process.
#include "ScreensFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/FilePreferences.h"
#include "game/flow/LevelManager.h"
#include "game/ui/LevelItem.h"
#include "game/ui/MenuGame.h"
#include "game/ui/MenuLevels.h"
#include "game/ui/MenuSettings.h"
#include "game/ui/Utility.h"

namespace {

using namespace screenstest;

// The tests press menu buttons through Click, which calls the button directly, so it works on a
// panel that is not shown and needs no frame. Results are read from the preference store, the live
// singletons and the active flags on the canvas. Choosing a level rebuilds the scene, so frames
// must pass and objects must be looked up again before the new state is checked. Switches sums up
// both settings rows in one string.
class MenusTest : public ScreensTest {
 protected:
  std::string Switches() {
    std::string out;
    // A row with both states active is listed twice and a row with neither drops out, so a
    // half-switched row cannot match an expected string.
    for (const char* row : {"Sound", "Vibration"})
      for (const char* state : {"On", "Off"})
        if (Shown(std::string("PanelSettings/") + row + "/" + state))
          out += std::string(out.empty() ? "" : " ") + row + " " + state;
    return out;
  }
};

TEST_F(MenusTest, LevelSelectStoresALowerLevelAndBuildsTheSceneAgainOnIt) {
  // Stored before Load, because the start hooks run in Load's first frame and the level is picked
  // there.
  SetSavedLevel(11);
  Load();
  EXPECT_EQ(game::MainLevelManager::instance->ActiveLevelUncroppedIndex, 11);
  // A Ref turns false once its object is destroyed, which is how the test sees the old scene go; a
  // raw pointer would just dangle.
  engine::Ref<game::MenuGame> before = game::MenuGame::instance;
  Click("PanelGame/Main/Levels");
  Click("PanelLevels/Grid/Level01");
  EXPECT_EQ(SavedLevel(), 0) << "stored at once, below the saved progress";
  EXPECT_TRUE(before) << "the scene is built again only at the end of the frame";

  Frame();  // the reload
  EXPECT_FALSE(before);
  Frame();  // the new scene's starts
  EXPECT_EQ(rt->GetScene()->GetName(), kScene);
  EXPECT_EQ(game::MainLevelManager::instance->ActiveLevelUncroppedIndex, 0);
  EXPECT_TRUE(game::MainLevelManager::instance->Levels.at(0)->GetGameObject().IsActiveSelf());
  EXPECT_EQ(ShownPanel(), 0);
  EXPECT_EQ(TextAt("PanelGame/GameView/ProgressBar/PointStart/StartText"), "1");

  Click("PanelGame/Main/Levels");
  // Button 30 stores index 29, though the scene holds only twenty levels. The uncropped index
  // keeps 29 and is not wrapped into the list.
  Click("PanelLevels/Grid/Level30");
  Frames(2);
  EXPECT_EQ(SavedLevel(), 29);
  EXPECT_EQ(game::MainLevelManager::instance->ActiveLevelUncroppedIndex, 29) << "and higher ones too";
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(MenusTest, AButtonUnderAHiddenParentIsNotListedAndGetsNoNumber) {
  // A small scene without the canvas, so the helpers that take canvas paths cannot be used on it.
  // B is active itself and only its parent is not, which is the case under test.
  rt->LoadSceneFromText(R"({"objects": [
    {"name": "Levels", "components": [{"type": "MenuLevels", "LevelsParent": "grid"}], "children": [
      {"name": "Grid", "id": "grid", "children": [
        {"name": "A", "components": [{"type": "LevelItem", "txtLevel": "a"}],
         "children": [{"name": "Label", "id": "a", "components": [{"type": "Text"}]}]},
        {"name": "Hidden", "active": false, "children": [
          {"name": "B", "components": [{"type": "LevelItem", "txtLevel": "b"}],
           "children": [{"name": "Label", "id": "b", "components": [{"type": "Text"}]}]}]},
        {"name": "C", "components": [{"type": "LevelItem", "txtLevel": "c"}],
         "children": [{"name": "Label", "id": "c", "components": [{"type": "Text"}]}]}]}]}]})",
                        "LevelsOnly");
  Frame();
  const auto& items = rt->GetScene()->Find("Levels")->GetComponent<game::MenuLevels>()->Items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->GetGameObject().GetName(), "A");
  EXPECT_EQ(items[1]->GetGameObject().GetName(), "C");
  // C is the third child of the grid but the second one listed, so its index is 1 and its label 2:
  // numbers follow the list, not the place among the children.
  EXPECT_EQ(items[1]->Index, 1);
  EXPECT_EQ(items[1]->txtLevel->GetText(), "2");
  // The label is still empty because B was never given a number.
  EXPECT_EQ(rt->GetScene()->Find("B")->GetComponent<game::LevelItem>()->txtLevel->GetText(), "");
}

TEST_F(MenusTest, SoundTogglesMuteTheMenuSourcesAndComeBack) {
  Load();
  game::MenuSettings& settings = *At("PanelSettings").GetComponent<game::MenuSettings>();
  engine::GameObject& music = rt->GetScene()->CreateGameObject("Music");
  engine::AudioSource* source = music.AddComponent<engine::AudioSource>();
  // Added by hand after the start hooks have run, so it is the click that must reach the source.
  settings.Sounds.emplace_back(source);
  // Drops whatever was written so far, so that the list below holds the two clicks alone.
  Prefs().ClearWrites();

  Click("PanelSettings/Sound");
  EXPECT_FALSE(source->IsEnabled());
  EXPECT_EQ(Switches(), "Sound Off Vibration On");
  Click("PanelSettings/Sound");
  EXPECT_TRUE(source->IsEnabled());
  EXPECT_EQ(Switches(), "Sound On Vibration On");
  // Two clicks make exactly two writes, so the vibration setting is not written along with the
  // sound. The assertion also guards the indexing below.
  ASSERT_EQ(Prefs().Writes().size(), 2u);
  EXPECT_EQ(Prefs().Writes()[0].key, "PREF_SOUND");
  EXPECT_EQ(Prefs().Writes()[0].value, "0");
  EXPECT_EQ(Prefs().Writes()[1].value, "1");
}

TEST_F(MenusTest, SwitchesSurviveARestartOfTheProcess) {
  const std::filesystem::path file = assets / "data" / "preferences.json";
  // Each call makes a new store object on the same path, so the second runtime can only learn the
  // switches from the file.
  auto withFile = [&] {
    engine::Services s = engine::Services::Fakes();
    s.preferences = std::make_unique<engine::FilePreferences>(file, [](const std::string&) {});
    return s;
  };
  rt = MakeRuntime(withFile());
  Load();
  EXPECT_EQ(Switches(), "Sound On Vibration On") << "a fresh install";
  EXPECT_TRUE(game::Utility::instance->IsHapticEnabled);

  Click("PanelGame/Main/Settings");
  Click("PanelSettings/Sound");
  Click("PanelSettings/Vibration");
  EXPECT_EQ(Switches(), "Sound Off Vibration Off");
  EXPECT_FALSE(game::Utility::instance->IsHapticEnabled) << "the haptics take the switch at once";
  Click("PanelSettings/Sensitivity");
  EXPECT_EQ(Switches(), "Sound Off Vibration On") << "the sensitivity button flips vibration";
  EXPECT_TRUE(game::Utility::instance->IsHapticEnabled);
  // The first press turned vibration back on; this one turns it off again, so both switches differ
  // from a fresh install when the restart is checked.
  Click("PanelSettings/Sensitivity");
  Click("PanelSettings/Back");
  EXPECT_EQ(ShownPanel(), 0);

  // The new runtime is built before the assignment destroys the old one. The singletons are read
  // again only after Load has made the new scene's.
  rt = MakeRuntime(withFile());  // a new process on the same file
  Load();
  EXPECT_EQ(Switches(), "Sound Off Vibration Off");
  EXPECT_FALSE(game::Utility::instance->IsHapticEnabled);
  EXPECT_EQ(ShownPanel(), 0);
}

}  // namespace
