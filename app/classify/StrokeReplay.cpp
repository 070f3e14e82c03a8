// StrokeReplay: the one-screen draw-surface scene, built once, replaying strokes as touches.
#include "StrokeReplay.h"

#include "scenes/DrawSurfaceScene.h"

#include <algorithm>
#include <cmath>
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

StrokeReplay::StrokeReplay(const std::filesystem::path& resources, const std::filesystem::path& playerData) {
  const std::filesystem::path assets = ReplayAssetsDir();
  engine::Services services = engine::Services::Fakes(playerData);
  services.resources = std::make_unique<engine::FolderResources>(resources.empty() ? assets / "Resources" : resources);
  mRuntime = std::make_unique<engine::Runtime>(std::move(services), engine::RuntimeOptions{assets, 1});
  engine::RegisterUiModule(*mRuntime);
  game::RegisterGame(*mRuntime);
  mRuntime->Registry().Add<StrokeCollector>("StrokeCollector");
  // A draw area over the whole screen, so that any stroke's first point lands on it.
  try {
    mRuntime->LoadSceneFromText(DrawSurfaceScene(kWholeScreenArea, !playerData.empty()), "Classify");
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
    if (line.rfind("gesture template skipped", 0) == 0 || line.rfind("player stroke", 0) == 0) lines.push_back(line);
  return lines;
}

engine::Vector2 StrokeReplay::ScreenCentre() const {
  const engine::Screen& screen = *mRuntime->GetServices().screen;
  return {static_cast<float>(screen.Width()) / 2, static_cast<float>(screen.Height()) / 2};
}

game::GestureResult StrokeReplay::Replay(const std::vector<engine::Vector2>& path, const std::vector<double>* times) {
  engine::Input& input = mRuntime->GetInput();
  mCollector->stroke.reset();
  if (times && times->size() == path.size()) {
    // Times that go back count as no time; a pause of more than a second is replayed as one
    // second, so a file whose clock jumps cannot hold the replay for ages.
    constexpr double kFrameMs = 1000.0 / 60.0;
    std::vector<double> frameOf(path.size(), 0.0);
    double elapsed = 0.0;
    for (std::size_t i = 1; i < path.size(); ++i) {
      elapsed += std::clamp((*times)[i] - (*times)[i - 1], 0.0, 1000.0);
      frameOf[i] = std::ceil(elapsed / kFrameMs - 1e-9);
    }
    std::size_t next = 0;
    for (double frame = 0; next < path.size(); frame += 1) {
      while (next < path.size() && frameOf[next] <= frame) input.FeedPointer(true, path[next++]);
      mRuntime->Step(kReplayFrame);
    }
  } else {
    for (const auto& p : path) {
      input.FeedPointer(true, p);
      mRuntime->Step(kReplayFrame);
    }
  }
  input.FeedPointer(false, path.back());
  mRuntime->Step(kReplayFrame);
  game::GestureResult result{"No match", 0.0f};
  if (mCollector->stroke) result = game::GestureManager::instance->Check(*mCollector->stroke);
  return result;
}

}  // namespace app
