// A small in-game screen for the drawing tests: a screen canvas with the draw area bound to
// MenuGame's press and release, the managers the draw surface and the template store lean on,
// and an observer that writes down every drawing event it gets.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderModule.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/ui/UiModule.h"
#include "game/GameModule.h"
#include "game/drawing/GestureManager.h"
#include "game/drawing/IMenuGameObserver.h"
#include "game/flow/GameStateManager.h"
#include "game/ui/MenuGame.h"
#include "game/ui/Utility.h"
#include "scenes/DrawSurfaceScene.h"
#include "support/RuntimeTest.h"
#include "support/ShippedAssets.h"
#include "support/TempFolder.h"

namespace drawtest {

using sigiltest::kFrame;

class RecordingObserver : public game::IMenuGameObserver {
 public:
  int starts = 0;
  std::vector<engine::Vector2> directions;
  std::vector<std::vector<engine::Vector2>> strokes;

  void OnDrawStart() override { ++starts; }
  void OnDrawing(engine::Vector2 direction) override { directions.push_back(direction); }
  void OnDrawEnd(std::vector<engine::Vector2> drawed) override { strokes.push_back(std::move(drawed)); }
};

// On the 1080 × 1920 screen (canvas factor 1) the draw area is the bottom strip [0, 1080] ×
// [0, 672] with its pivot at the bottom centre, (540, 0): dots read back relative to it.
inline const engine::Vector2 kDrawPivot(540, 0);

// The draw surface's scene with the recording observer and the draw area as the game's canvas
// lays it out; `templateStore` is the template store's component and any that join it.
inline std::string DrawingScene(const std::string& templateStore = R"({ "type": "GestureManager" })") {
  return app::DrawSurfaceScene(
      app::DrawSurfaceParts{R"("anchorMin": [0, 0], "anchorMax": [1, 0.35], "pivot": [0.5, 0], "sizeDelta": [0, 0])",
                            templateStore, "RecordingObserver"});
}

using sigiltest::ReadAll;

// A fresh data folder per test (<tmp>/sigil-drawing-XXXXXX/data), removed afterwards; the
// folder above it shows whether anything was written outside.
struct DrawingFolders {
  sigiltest::TempFolder folder{"sigil-drawing"};
  std::filesystem::path root = folder.Path(), data = MakeData(root / "data");
  static std::filesystem::path MakeData(const std::filesystem::path& data) {
    std::filesystem::create_directory(data);
    return data;
  }
};

class DrawingTest : public DrawingFolders, public sigiltest::RuntimeTest {
 public:
  DrawingTest() : RuntimeTest(engine::Services::Fakes(data), sigiltest::ShippedOptions()) {
    engine::RegisterUiModule(rt);
    engine::RegisterRenderModule(rt);
    game::RegisterGame(rt);
    rt.Registry().Add<RecordingObserver>("RecordingObserver");
    game::GestureManager::trainingSet.clear();  // the process's templates: each test starts empty
  }
  ~DrawingTest() override { game::GestureManager::trainingSet.clear(); }

  // Loads the scene and runs its first frame (every start hook), then enters GAME with the
  // recording observer drawing.
  void Load(const std::string& json = DrawingScene(), bool observe = true) {
    rt.LoadSceneFromText(json, "DrawingTest");
    Frame();
    menu = game::MenuGame::instance;
    observer = rt.GetScene()->FindObjectOfType<RecordingObserver>();
    if (observe) menu->SetObserver(observer);
    game::GameStateManager::GAME_STATE = game::GameState::GAME;
  }
  // Press at the first point, one frame per point, lift at the last.
  void Stroke(const std::vector<engine::Vector2>& path) {
    for (const auto& p : path) Touch(p);
    Lift(path.back());
  }
  // Positions of the live dots, in screen pixels.
  std::vector<engine::Vector2> Dots() const {
    std::vector<engine::Vector2> out;
    for (const auto& d : menu->DrawedDots) out.emplace_back(d->GetPosition());
    return out;
  }
  std::size_t DotObjects() const { return menu->DrawArea->GetChildCount(); }
  engine::RecordingDeviceFeedback& Device() {
    return static_cast<engine::RecordingDeviceFeedback&>(*rt.GetServices().device);
  }
  engine::Log& Log() { return rt.GetLog(); }
  engine::MemoryResources& Assets() { return static_cast<engine::MemoryResources&>(*rt.GetServices().resources); }
  game::Utility& Haptics() { return *game::Utility::instance; }

  game::MenuGame* menu = nullptr;
  RecordingObserver* observer = nullptr;
};

}  // namespace drawtest
