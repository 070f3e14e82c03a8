// StrokeReplay: the one-screen draw-surface scene, built once, replaying strokes as touches.
#include "StrokeReplay.h"

#include "DrawSurfaceScene.h"

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/Services.h"
#include "engine/ui/UiModule.h"
#include "game/GameModule.h"
#include "game/drawing/GestureManager.h"
#include "game/flow/GameStateManager.h"
#include "game/ui/MenuGame.h"

namespace app {

namespace {

constexpr float kReplayFrame = 1.0f / 60.0f;

std::filesystem::path ReplayAssetsDir() {
#ifdef SIGIL_SOURCE_DIR
  return std::filesystem::path(SIGIL_SOURCE_DIR) / "assets";
#else
  return "assets";
#endif
}

}  // namespace

StrokeReplay::StrokeReplay() {
  const std::filesystem::path assets = ReplayAssetsDir();
  engine::Services services = engine::Services::Fakes();
  services.resources = std::make_unique<engine::FolderResources>(assets / "Resources");
  mRuntime = std::make_unique<engine::Runtime>(std::move(services), engine::RuntimeOptions{assets, 1});
  engine::RegisterUiModule(*mRuntime);
  game::RegisterGame(*mRuntime);
  mRuntime->Registry().Add<StrokeCollector>("StrokeCollector");
  // A draw area over the whole screen, so that any stroke's first point lands on it.
  try {
    mRuntime->LoadSceneFromText(DrawSurfaceScene(R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])"),
                                "Classify");
  } catch (const engine::LoadError& e) {
    mError = e.what();
    return;
  }
  mRuntime->Step(kReplayFrame);  // start-up: the template store reads "Data/Old/"
  mCollector = mRuntime->GetScene()->FindObjectOfType<StrokeCollector>();
  game::MenuGame::instance->SetObserver(mCollector);
  game::GameStateManager::GAME_STATE = game::GameState::GAME;
}

StrokeReplay::~StrokeReplay() = default;

std::vector<std::string> StrokeReplay::SkippedTemplates() const {
  std::vector<std::string> lines;
  for (const std::string& line : mRuntime->GetLog().Lines())
    if (line.rfind("gesture template skipped", 0) == 0) lines.push_back(line);
  return lines;
}

engine::Vector2 StrokeReplay::ScreenCentre() const {
  const engine::Screen& screen = *mRuntime->GetServices().screen;
  return {static_cast<float>(screen.Width()) / 2, static_cast<float>(screen.Height()) / 2};
}

game::GestureResult StrokeReplay::Replay(const std::vector<engine::Vector2>& path) {
  engine::Input& input = mRuntime->GetInput();
  mCollector->stroke.reset();
  for (const auto& p : path) {
    input.FeedPointer(true, p);
    mRuntime->Step(kReplayFrame);
  }
  input.FeedPointer(false, path.back());
  mRuntime->Step(kReplayFrame);
  game::GestureResult result{"No match", 0.0f};
  if (mCollector->stroke) result = game::GestureManager::instance->Check(*mCollector->stroke);
  return result;
}

}  // namespace app
