// A whole game scene around the UiCanvas template, written to a scene file in a temporary
// assets folder so that level select's reload can build it again by name; fixed frames, fake
// services read back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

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
#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "game/flow/FlowScene.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/MainLevelManager.h"

namespace screenstest {

inline constexpr float kFrame = 1.0f / 60.0f;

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
  json scene = {{"objects",
                 {{{"name", "Game"},
                   {"components",
                    {{{"type", "GameStateManager"}},
                     {{"type", "CommonSaves"}},
                     {{"type", "RewardManager"}, {"RewardsItems", rewardItems}},
                     {{"type", "MainLevelManager"}, {"LevelsParent", "levels"}},
                     {{"type", "MenuGlobals"}},
                     {{"type", "Globals"}},
                     {{"type", "Utility"}},
                     {{"type", "ColorPaletteManager"}},
                     {{"type", "TamberSdkIntegration"}},
                     {{"type", "FactoryPlayer"}, {"PrfPlayer", "FlowTestPlayer"}},
                     {{"type", "FactoryEffect"}, {"prfConfetti", "FlowTestConfetti"}},
                     {{"type", "FactoryElement"}},
                     {{"type", "FactoryThrowable"}},
                     {{"type", "FactoryMisc"}}}}},
                  {{"prefab", "UiCanvas"}},
                  {{"name", "Camera"}, {"position", {0, 1.6, -1}}, {"components", {{{"type", "CameraManager"}}}}},
                  {{"name", "Levels"}, {"id", "levels"}, {"children", levelObjects}}}}};
  return scene.dump(1);
}

class ScreensTest : public ::testing::Test {
 public:
  static constexpr const char* kScene = "ScreensTest";

  ScreensTest() {
    static int counter = 0;
    assets = std::filesystem::temp_directory_path() /
             ("sigil-screens-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets / "scenes");
    std::filesystem::create_directory_symlink(std::filesystem::path(SIGIL_SOURCE_DIR) / "assets" / "prefabs",
                                              assets / "prefabs");
    rt = MakeRuntime(engine::Services::Fakes());
  }
  ~ScreensTest() override {
    rt.reset();
    std::filesystem::remove_all(assets);
  }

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
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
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

  std::filesystem::path assets;
  std::unique_ptr<engine::Runtime> rt;
};

}  // namespace screenstest
