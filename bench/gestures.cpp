// What one cast's classification costs: a finished stroke against the shipped template set, and
// against it plus 15 of the player's own strokes (3 per element), through the template store as
// the player's cast calls it. Goal: under 60 µs median, under 100 µs for the slowest stroke.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ClassifierBefore.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gesture/Classifier.h"
#include "engine/gesture/PlayerTemplates.h"
#include "engine/services/Services.h"
#include "game/drawing/GestureManager.h"
#include "scenes/DrawSurfaceScene.h"
#include "support/FrameSteps.h"
#include "support/ShippedAssets.h"
#include "support/TempFolder.h"

namespace {

constexpr float kPi = 3.14159265f;

// Dot trails as the draw surface hands them over: a point every 10 px along the path.
std::vector<engine::Vector2> Trail(const std::vector<engine::Vector2>& corners) {
  std::vector<engine::Vector2> out;
  for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
    const engine::Vector2 a = corners[i], b = corners[i + 1];
    const int n = static_cast<int>(glm::length(b - a) / 10);
    for (int k = 0; k < n; ++k) out.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(n)));
  }
  return out;
}

std::vector<engine::Vector2> Stroke(int shape) {
  switch (shape) {
    case 0:  // a square, slightly wide
      return Trail({{0, 300}, {360, 300}, {360, 0}, {0, 0}, {0, 300}});
    case 1: {  // a circle
      std::vector<engine::Vector2> c;
      for (int i = 0; i <= 64; ++i) c.push_back({150 * std::cos(2 * kPi * i / 64), 150 * std::sin(2 * kPi * i / 64)});
      return Trail(c);
    }
    case 2:  // a stray check mark that should cast nothing
      return Trail({{0, 120}, {80, 0}, {300, 320}});
    case 3:  // a triangle, apex up
      return Trail({{0, 0}, {170, 300}, {340, 0}, {0, 0}});
    case 4:  // a Z
      return Trail({{0, 300}, {300, 300}, {0, 0}, {300, 0}});
    case 5: {  // a spiral of two turns, outwards
      std::vector<engine::Vector2> c;
      for (int i = 0; i <= 96; ++i) {
        const float a = 4 * kPi * i / 96;
        c.push_back({(150.0f * i / 96) * std::cos(a), (150.0f * i / 96) * std::sin(a)});
      }
      return Trail(c);
    }
    default:  // a stray arrow, which prunes badly too
      return Trail({{0, 0}, {300, 300}, {180, 300}, {300, 300}, {300, 180}});
  }
}

// A player's strokes: the bench's own shapes for each element, a little squashed and turned, as
// the practice screen would keep them.
std::vector<engine::gesture::Point> Kept(int shape, int variant) {
  const std::vector<engine::Vector2> trail = Stroke(shape);
  const float squash = 0.8f + 0.15f * static_cast<float>(variant), turn = 0.1f * static_cast<float>(variant - 1);
  std::vector<engine::gesture::Point> out;
  for (const engine::Vector2& p : trail)
    out.push_back({p.x * std::cos(turn) - p.y * std::sin(turn) * squash,
                   p.x * std::sin(turn) + p.y * std::cos(turn) * squash, 0});
  return out;
}

// The game's template store, loaded from the shipped assets as at start-up; with `player`, its
// data folder holds 15 kept strokes.
struct Store {
  explicit Store(bool player) {
    if (player) {
      engine::gesture::PlayerTemplates kept(data / game::GestureManager::PlayerFolder);
      const std::pair<int, const char*> elements[] = {
          {0, "earth"}, {1, "air"}, {3, "fire"}, {4, "water"}, {5, "electiric"}};
      std::string error;
      for (const auto& [shape, name] : elements)
        for (int v = 0; v < 3; ++v) kept.Add(name, Kept(shape, v), error);
    }
    rt = std::make_unique<engine::Runtime>(sigiltest::FakesWithShippedResources(data), sigiltest::ShippedOptions());
    rt->Registry().Add<game::GestureManager>("GestureManager");
    game::GestureManager::trainingSet.clear();
    rt->LoadSceneFromText(
        R"({ "objects": [ { "name": "Store", "components": [ )" + app::TemplateStore(player) + " ] } ] }", "Bench");
    rt->Step(sigiltest::kFrame);
  }
  sigiltest::TempFolder folder{"sigil-bench"};
  std::filesystem::path data = folder.Path() / "data";
  std::unique_ptr<engine::Runtime> rt;
};

void Check(benchmark::State& state, bool player) {
  Store store(player);
  const std::vector<engine::Vector2> stroke = Stroke(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    game::GestureResult r = game::GestureManager::instance->Check(stroke);
    benchmark::DoNotOptimize(r);
  }
  state.counters["templates"] = static_cast<double>(game::GestureManager::trainingSet.size());
  state.counters["player"] = static_cast<double>(game::GestureManager::instance->PlayerStrokeCount());
  state.counters["points"] = static_cast<double>(stroke.size());
}
void BM_CheckStroke(benchmark::State& state) { Check(state, false); }
void BM_CheckStrokeWithPlayer(benchmark::State& state) { Check(state, true); }
BENCHMARK(BM_CheckStroke)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckStrokeWithPlayer)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// The match alone against the shipped set plus the 15 kept strokes, joined as the store joins them:
// second argument 0 is the classifier before its passes ran side by side, 1 the shipped one. Run
// with --benchmark_enable_random_interleaving=true to compare them under the same load.
void BM_FindBestMatch(benchmark::State& state) {
  Store store(true);
  std::vector<engine::gesture::Template> set = game::GestureManager::trainingSet;
  engine::gesture::PlayerTemplates kept(store.data / game::GestureManager::PlayerFolder);
  std::vector<std::string> problems;
  kept.Load(problems);
  set.insert(set.end(), kept.Templates().begin(), kept.Templates().end());
  std::vector<engine::gesture::Point> points;
  for (const engine::Vector2& p : Stroke(static_cast<int>(state.range(0)))) points.push_back({p.x, p.y, 0});
  const engine::gesture::Template candidate(points, "");
  const bool shipped = state.range(1) == 1;
  for (auto _ : state) {
    const engine::gesture::Match m = shipped ? engine::gesture::FindBestMatch(candidate, set)
                                             : classifier_before::FindBestMatchBefore(candidate, set);
    benchmark::DoNotOptimize(m);
  }
  const engine::gesture::Match before = classifier_before::FindBestMatchBefore(candidate, set);
  const engine::gesture::Match now = engine::gesture::FindBestMatch(candidate, set);
  if (before.Index != now.Index || before.Distance != now.Distance) state.SkipWithError("the two classifiers disagree");
  state.counters["templates"] = static_cast<double>(set.size());
}
BENCHMARK(BM_FindBestMatch)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
