// Replays stroke files as touches on a real MenuGame in a one-screen scene, one point per
// 60 Hz frame, and classifies each finished trail with the templates the game loads.
#include "ClassifyCommand.h"

#include "DrawSurfaceScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gesture/TemplateReader.h"
#include "engine/services/Services.h"
#include "engine/ui/UiModule.h"
#include "game/GameModule.h"
#include "game/drawing/GestureManager.h"
#include "game/drawing/GestureResult.h"
#include "game/drawing/IMenuGameObserver.h"
#include "game/flow/GameStateManager.h"
#include "game/ui/MenuGame.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::filesystem::path AssetsDir() {
#ifdef SIGIL_SOURCE_DIR
  return std::filesystem::path(SIGIL_SOURCE_DIR) / "assets";
#else
  return "assets";
#endif
}

// A draw area over the whole screen, so that any stroke's first point lands on it.
const std::string kDrawArea = R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])";

struct Settings {
  bool flipY = false;
  bool timed = false;  // feed points by their recorded times, not one a frame
  float scale = 1.0f;
  std::filesystem::path resources;   // holds Data/Old/; empty: the game's own
  std::filesystem::path playerData;  // a data folder whose strokes/ the store uses too; empty: none
  std::vector<std::string> files;
};

std::optional<Settings> Parse(const std::vector<std::string>& args) {
  Settings s;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--flip-y") {
      s.flipY = true;
    } else if (args[i] == "--timing") {
      s.timed = true;
    } else if (args[i] == "--resources" || args[i] == "--player-data") {
      std::error_code ec;
      if (i + 1 >= args.size() || !std::filesystem::is_directory(args[i + 1], ec)) {
        std::cerr << "sigilcast --classify: " << args[i] << " needs a folder"
                  << (i + 1 < args.size() ? ", not \"" + args[i + 1] + "\"" : std::string()) << '\n';
        return std::nullopt;
      }
      (args[i] == "--resources" ? s.resources : s.playerData) = args[i + 1];
      ++i;
    } else if (args[i] == "--scale") {
      float k = 0;
      std::size_t used = 0;
      try {
        if (i + 1 < args.size()) k = std::stof(args[i + 1], &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (i + 1 >= args.size() || used != args[i + 1].size() || !std::isfinite(k) || k <= 0) {
        std::cerr << "sigilcast --classify: --scale needs a positive number"
                  << (i + 1 < args.size() ? ", not \"" + args[i + 1] + "\"" : std::string()) << '\n';
        return std::nullopt;
      }
      s.scale = k;
      ++i;
    } else if (args[i].rfind("--", 0) == 0) {
      std::cerr << "sigilcast --classify: unknown option \"" << args[i] << "\" (--flip-y, --scale K, --timing, --resources DIR, --player-data DIR)\n";
      return std::nullopt;
    } else {
      s.files.push_back(args[i]);
    }
  }
  if (s.files.empty()) {
    std::cerr << "sigilcast --classify: no stroke files given\n";
    return std::nullopt;
  }
  return s;
}

// Screen pixels: flipped and scaled about the stroke's box centre, which goes to the screen's.
std::vector<engine::Vector2> ToScreen(const std::vector<engine::gesture::Point>& points, const Settings& s,
                                      engine::Vector2 screenCentre) {
  engine::Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const auto& p : points) {
    const engine::Vector2 v(p.X, s.flipY ? -p.Y : p.Y);
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  const engine::Vector2 centre = (lo + hi) * 0.5f;
  std::vector<engine::Vector2> out;
  out.reserve(points.size());
  for (const auto& p : points)
    out.push_back(screenCentre + (engine::Vector2(p.X, s.flipY ? -p.Y : p.Y) - centre) * s.scale);
  return out;
}

}  // namespace

int RunClassify(const std::vector<std::string>& args) {
  const std::optional<Settings> settings = Parse(args);
  if (!settings) return 2;

  // As the game starts: text assets from assets/Resources; nothing is written anywhere.
  const std::filesystem::path assets = AssetsDir();
  engine::Services services = engine::Services::Fakes(settings->playerData);
  services.resources =
      std::make_unique<engine::FolderResources>(settings->resources.empty() ? assets / "Resources" : settings->resources);
  engine::Runtime rt(std::move(services), {assets, 1});
  engine::RegisterUiModule(rt);
  game::RegisterGame(rt);
  rt.Registry().Add<StrokeCollector>("StrokeCollector");
  try {
    rt.LoadSceneFromText(DrawSurfaceScene(kDrawArea, !settings->playerData.empty()), "Classify");
  } catch (const engine::LoadError& e) {
    std::cerr << "sigilcast --classify: " << e.what() << '\n';
    return 1;
  }
  rt.Step(kFrame);  // start-up: the template store reads "Data/Old/"
  for (const std::string& line : rt.GetLog().Lines())
    if (line.rfind("gesture template skipped", 0) == 0 || line.rfind("player stroke", 0) == 0)
      std::cerr << line << '\n';
  auto* collector = rt.GetScene()->FindObjectOfType<StrokeCollector>();
  game::MenuGame::instance->SetObserver(collector);
  game::GameStateManager::GAME_STATE = game::GameState::GAME;

  const engine::Screen& screen = *rt.GetServices().screen;
  const engine::Vector2 centre(static_cast<float>(screen.Width()) / 2, static_cast<float>(screen.Height()) / 2);
  engine::Input& input = rt.GetInput();
  std::array<int, 6> counts{};
  bool unreadable = false;
  for (const std::string& file : settings->files) {
    std::string error;
    const std::optional<engine::gesture::TemplateData> data = engine::gesture::ParseTemplateFile(file, error);
    if (!data || data->Points.empty()) {
      std::cerr << (data ? file + ": no points" : error) << '\n';
      unreadable = true;
      continue;
    }
    // One raw point per frame, as a 60 Hz touch screen delivers them; then the lift.
    const std::vector<engine::Vector2> path = ToScreen(data->Points, *settings, centre);
    collector->stroke.reset();
    if (settings->timed && data->Times.size() == path.size()) {
      // As a window gets a finger: every event up to a frame's time arrives before that frame,
      // and the draw surface sees only where the finger is when the frame runs. Times that go
      // back count as no time; a pause of more than a second is replayed as one second.
      constexpr double kFrameMs = 1000.0 / 60.0;
      std::vector<double> frameOf(path.size(), 0.0);
      double elapsed = 0.0;
      for (std::size_t i = 1; i < path.size(); ++i) {
        elapsed += std::clamp(data->Times[i] - data->Times[i - 1], 0.0, 1000.0);
        frameOf[i] = std::ceil(elapsed / kFrameMs - 1e-9);
      }
      std::size_t next = 0;
      for (double frame = 0; next < path.size(); frame += 1) {
        while (next < path.size() && frameOf[next] <= frame) input.FeedPointer(true, path[next++]);
        rt.Step(kFrame);
      }
    } else {
      for (const auto& p : path) {
        input.FeedPointer(true, p);
        rt.Step(kFrame);
      }
    }
    input.FeedPointer(false, path.back());
    rt.Step(kFrame);

    game::GestureResult result{"No match", 0.0f};
    if (collector->stroke) result = game::GestureManager::instance->Check(*collector->stroke);
    const game::eElementType element = game::ElementFor(result);
    ++counts[static_cast<int>(element)];
    std::printf("%s\t%s\t%.4f\t%s\n", file.c_str(), result.ClassName.c_str(), result.Score,
                std::string(engine::EnumNames<game::eElementType>::names[static_cast<int>(element)]).c_str());
  }
  for (std::size_t e = 0; e < counts.size(); ++e)
    std::printf("%s\t%d\n", std::string(engine::EnumNames<game::eElementType>::names[e]).c_str(), counts[e]);
  std::fflush(stdout);
  return unreadable ? 1 : 0;
}

}  // namespace app
