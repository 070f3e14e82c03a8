// A small in-game screen for the drawing tests: a screen canvas with the draw area bound to
// MenuGame's press and release, the managers the draw surface and the template store lean on,
// and an observer that writes down every drawing event it gets.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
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

namespace drawtest {

inline constexpr float kFrame = 1.0f / 60.0f;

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

inline std::string DrawingScene(const std::string& gestureManager = R"({ "type": "GestureManager" })") {
  return R"({ "objects": [
  { "name": "Game", "components": [
    { "type": "CommonSaves" }, { "type": "RewardManager" }, { "type": "Utility" },
    )" + gestureManager +
         R"( ] },
  { "name": "Observer", "components": [ { "type": "RecordingObserver" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "PanelGame", "id": "menu",
      "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "MenuGame", "DrawArea": "draw", "PrfUIDrawElement": "UIDrawElement" } ],
      "children": [
        { "name": "DrawArea", "id": "draw", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.35], "pivot": [0.5, 0],
            "sizeDelta": [0, 0] },
          { "type": "Image", "color": [1, 1, 1, 0] },
          { "type": "PointerEvents",
            "onPointerDown": [ { "target": "menu", "method": "OnDown_Draw" } ],
            "onPointerUp": [ { "target": "menu", "method": "OnUp_Draw" } ] } ] } ] } ] } ] })";
}

// A fresh data folder per test (<tmp>/sigil-drawing-XXXXXX/data), removed afterwards; the
// folder above it shows whether anything was written outside.
class TempDataDir {
 public:
  TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sigil-drawing-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root = pattern;
    data = root / "data";
    std::filesystem::create_directory(data);
  }
  ~TempDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  std::filesystem::path root, data;
};

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DrawingTest : public ::testing::Test, public TempDataDir {
 public:
  DrawingTest() : rt(engine::Services::Fakes(data), {std::filesystem::path(SIGIL_SOURCE_DIR) / "assets", 1}) {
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
  void Frame() { rt.Step(kFrame); }
  // One frame that sees the finger down at `p` (a press if it was up).
  void Touch(engine::Vector2 p) {
    rt.GetInput().FeedPointer(true, p);
    Frame();
  }
  void Lift(engine::Vector2 p) {
    rt.GetInput().FeedPointer(false, p);
    Frame();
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

  engine::Runtime rt;
  game::MenuGame* menu = nullptr;
  RecordingObserver* observer = nullptr;
};

}  // namespace drawtest
