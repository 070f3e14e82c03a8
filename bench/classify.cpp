// What --classify pays per point of a stroke: one replay through the draw surface's scene, for
// strokes of 500 to 8,000 points (past the stroke files' cap, which the tool applies, not the
// replay). In the first, each point is a 40 px step round a circle, so each frame lays four new dots
// on a trail that keeps growing; in the second, a scribble, each point jumps 900 px across the
// screen and lays 90. The time per point should stay flat as strokes grow.
// Run: build/release/bench/bench_classify
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "classify/StrokeReplay.h"

namespace {

std::vector<engine::Vector2> WideStroke(int points, engine::Vector2 centre) {
  constexpr float kRadius = 400, kStep = 40;
  std::vector<engine::Vector2> out;
  out.reserve(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i) {
    const float a = kStep / kRadius * static_cast<float>(i);
    out.push_back(centre + kRadius * engine::Vector2(std::cos(a), std::sin(a)));
  }
  return out;
}

// Corners of a 900 px triangle in turn, as a fuzzed or hostile file might hold.
std::vector<engine::Vector2> Scribble(int points, engine::Vector2 centre) {
  std::vector<engine::Vector2> out;
  out.reserve(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i)
    out.push_back(centre +
                  engine::Vector2(static_cast<float>(i % 2) * 900 - 450, static_cast<float>(i % 3) * 450 - 450));
  return out;
}

app::StrokeReplay& Replay() {
  static app::StrokeReplay replay;  // one game for every stroke, as the tool keeps it
  return replay;
}

void Run(benchmark::State& state, const std::vector<engine::Vector2>& stroke) {
  for (auto _ : state) benchmark::DoNotOptimize(Replay().Replay(stroke));
  state.counters["per_point"] = benchmark::Counter(
      static_cast<double>(stroke.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReplayStroke(benchmark::State& state) {
  Run(state, WideStroke(static_cast<int>(state.range(0)), Replay().ScreenCentre()));
}
BENCHMARK(BM_ReplayStroke)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_ReplayScribble(benchmark::State& state) {
  Run(state, Scribble(static_cast<int>(state.range(0)), Replay().ScreenCentre()));
}
BENCHMARK(BM_ReplayScribble)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
