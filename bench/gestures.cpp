// What one cast's classification costs: a finished stroke against the shipped template set,
// through the template store as the player's cast calls it. Goal: well under 100 µs a stroke.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/Services.h"
#include "game/drawing/GestureManager.h"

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
    default:  // a stray check mark that should cast nothing
      return Trail({{0, 120}, {80, 0}, {300, 320}});
  }
}

// The game's template store, loaded from the shipped assets as at start-up.
struct Store {
  Store() {
    const auto assets = std::filesystem::path(SIGIL_SOURCE_DIR) / "assets";
    engine::Services services = engine::Services::Fakes();
    services.resources = std::make_unique<engine::FolderResources>(assets / "Resources");
    rt = std::make_unique<engine::Runtime>(std::move(services), engine::RuntimeOptions{assets, 1});
    rt->Registry().Add<game::GestureManager>("GestureManager");
    game::GestureManager::trainingSet.clear();
    rt->LoadSceneFromText(R"({ "objects": [ { "name": "Store", "components": [
        { "type": "GestureManager", "Read": true } ] } ] })",
                          "Bench");
    rt->Step(1.0f / 60.0f);
  }
  std::unique_ptr<engine::Runtime> rt;
};

void BM_CheckStroke(benchmark::State& state) {
  static Store store;
  const std::vector<engine::Vector2> stroke = Stroke(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    game::GestureResult r = game::GestureManager::instance->Check(stroke);
    benchmark::DoNotOptimize(r);
  }
  state.counters["templates"] = static_cast<double>(game::GestureManager::trainingSet.size());
  state.counters["points"] = static_cast<double>(stroke.size());
}
BENCHMARK(BM_CheckStroke)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
