// A whole game scene around the UiCanvas template, written to a scene file in a temporary
// assets folder so that level select's reload can build it again by name; fixed frames, fake
// services read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/MainLevelManager.h"
#include "support/FlowScene.h"
#include "support/FrameSteps.h"
#include "support/TempFolder.h"

namespace screenstest {

using sigiltest::kFrame;

// The engine's modules and the game, as a front end registers them.
inline void RegisterEverything(engine::Runtime& rt) {
  engine::RegisterEngineModules(rt);
  game::RegisterGame(rt);
}

struct Reward {
  const char* name;
  int start, last;
};
// Fire after the level shown as 2, air after 5, water after 10, electric after 20.
inline const std::vector<Reward> kRewards = {{"FIRE", 1, 2}, {"AIR", 3, 5}, {"WATER", 6, 10}, {"ELECTRIC", 11, 20}};

inline std::string GameScene(const std::vector<flowtest::LevelSpec>& levels, const std::vector<Reward>& rewards) {
  using nlohmann::json;
  json levelObjects = json::array();
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) levelObjects.push_back(flowtest::LevelObject(i, levels[i]));
  json rewardItems = json::array();
  for (const Reward& r : rewards)
    rewardItems.push_back(
        {{"Name", r.name}, {"Icon", std::string("Icon") + r.name}, {"StartLevel", r.start}, {"RewardLevel", r.last}});
  json game = {{{"type", "GameStateManager"}},
               {{"type", "CommonSaves"}},
               {{"type", "RewardManager"}, {"RewardsItems", rewardItems}},
               {{"type", "MainLevelManager"}, {"LevelsParent", "levels"}},
               {{"type", "MenuGlobals"}},
               {{"type", "Globals"}},
               {{"type", "Utility"}},
               {{"type", "ColorPaletteManager"}}};
  for (const auto& c : flowtest::SdkAndFactories()) game.push_back(c);
  json scene = {{"objects",
                 {{{"name", "Game"}, {"components", game}},
                  {{"prefab", "UiCanvas"}},
                  {{"name", "Camera"}, {"position", {0, 1.6, -1}}, {"components", {{{"type", "CameraManager"}}}}},
                  {{"name", "Levels"}, {"id", "levels"}, {"children", levelObjects}}}}};
  return scene.dump(1);
}

class ScreensTest : public ::testing::Test {
 public:
  static constexpr const char* kScene = "ScreensTest";

  ScreensTest() {
    std::filesystem::create_directories(assets / "scenes");
    std::filesystem::create_directory_symlink(std::filesystem::path(SIGIL_SOURCE_DIR) / "assets" / "prefabs",
                                              assets / "prefabs");
    rt = MakeRuntime(engine::Services::Fakes());
  }
  ~ScreensTest() override { rt.reset(); }

  std::unique_ptr<engine::Runtime> MakeRuntime(engine::Services services) {
    auto r = std::make_unique<engine::Runtime>(std::move(services), engine::RuntimeOptions{assets, 1});
    RegisterEverything(*r);
    r->Prefabs().Add("FlowTestPlayer", flowtest::kPlayerTemplate);
    r->Prefabs().Add("FlowTestConfetti", flowtest::kConfettiTemplate);
    return r;
  }

  // Writes the scene file and loads it by name; the first frame runs every start hook.
  void Load(const std::vector<flowtest::LevelSpec>& levels = flowtest::LevelList(20),
            const std::vector<Reward>& rewards = kRewards) {
    std::ofstream(assets / "scenes" / (std::string(kScene) + ".json")) << GameScene(levels, rewards);
    rt->LoadScene(kScene);
    Frame();
  }
  void Frame() { rt->Step(kFrame); }
  void Frames(int n) { sigiltest::Frames(*rt, n); }
  // A real tap: pressed for one frame, released in the next, at the middle of the rect.
  void Tap(const std::string& path) {
    const engine::UiRect r = At(path).GetComponent<engine::RectTransform>()->GetScreenRect();
    rt->GetInput().FeedPointer(true, r.Center());
    Frame();
    rt->GetInput().FeedPointer(false, r.Center());
    Frame();
  }

  engine::MemoryPreferences& Prefs() { return static_cast<engine::MemoryPreferences&>(rt->GetPreferences()); }
  engine::RecordingPublisherSdk& Publisher() {
    return static_cast<engine::RecordingPublisherSdk&>(*rt->GetServices().publisher);
  }
  engine::RecordingDeviceFeedback& Device() {
    return static_cast<engine::RecordingDeviceFeedback&>(*rt->GetServices().device);
  }
  void SetSavedLevel(int level) { Prefs().SetInt("PREF_CURRENT_LEVEL", level); }
  int SavedLevel() { return Prefs().GetInt("PREF_CURRENT_LEVEL", 0); }

  // An object of the canvas by its path of names below the canvas root.
  engine::GameObject& At(const std::string& path) {
    engine::GameObject* canvas = rt->GetScene()->Find("UiCanvas");
    if (!canvas) throw std::runtime_error("no UiCanvas in the scene");
    engine::Transform* t = canvas->GetTransform().Find(path);
    if (!t) throw std::runtime_error("no UiCanvas/" + path);
    return t->GetGameObject();
  }
  bool Shown(const std::string& path) { return At(path).IsActiveSelf(); }
  std::string TextAt(const std::string& path) { return At(path).GetComponent<engine::Text>()->GetText(); }
  float FillAt(const std::string& path) { return At(path).GetComponent<engine::Image>()->GetFillAmount(); }
  void Click(const std::string& path) { At(path).GetComponent<engine::Button>()->Click(); }
  // The panel the switcher shows, or -1 when not exactly one is shown.
  int ShownPanel() {
    const char* panels[] = {"PanelGame", "PanelEnd", "PanelSettings", "PanelLevels", "PanelPractice"};
    int shown = -1;
    for (int i = 0; i < 5; ++i)
      if (Shown(panels[i])) {
        if (shown != -1) return -1;
        shown = i;
      }
    return shown;
  }
  std::size_t Exceptions() { return rt->GetLog().Count("Exception"); }

  sigiltest::TempFolder assetsFolder{"sigil-screens"};
  std::filesystem::path assets = assetsFolder.Path();
  std::unique_ptr<engine::Runtime> rt;
};

}  // namespace screenstest
