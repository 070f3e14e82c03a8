// Engine core costs: per-component updates, per-sequence resumes, heap allocations in a quiet
// frame, and loading a large scene file. Run: build/release/bench/bench_core
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "support/FrameSteps.h"

namespace {
// Counts heap allocations made while `gCounting` is set (only around the frames measured).
std::atomic<std::size_t> gAllocations{0};
std::atomic<bool> gCounting{false};
}  // namespace

void* operator new(std::size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;
using sigiltest::kFrame;

class Ticker : public Component {
 public:
  int ticks = 0;
  float speed = 1;
  void Update() override { ticks += speed > 0 ? 1 : 0; }
  void Fields(FieldVisitor& v) override { v("speed", speed); }
};

class Waiter : public Component {
 public:
  int resumes = 0;
  TimedSequence Frames() {
    for (;;) {
      ++resumes;
      co_await NextFrame();
    }
  }
  TimedSequence Seconds() {
    for (;;) {
      ++resumes;
      co_await WaitForSeconds(kFrame * 0.5f);
    }
  }
};

// Steps the frame that runs the starts, then times quiet frames: `perItem` is the time per each
// of the `n` things a frame steps, beside the heap allocations those frames made.
void QuietFrames(benchmark::State& state, Runtime& rt, int n, const char* perItem) {
  rt.Step(kFrame);  // starts
  const std::size_t before = gAllocations.load();
  std::size_t frames = 0;
  for (auto _ : state) {
    gCounting = true;
    rt.Step(kFrame);
    gCounting = false;
    ++frames;
  }
  state.counters[perItem] =
      benchmark::Counter(static_cast<double>(frames) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocations"] = static_cast<double>(gAllocations.load() - before);
  state.counters["frames"] = static_cast<double>(frames);
}

void BM_ComponentUpdates(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Runtime rt(Services::Fakes());
  Scene& s = rt.NewScene();
  for (int i = 0; i < n; ++i) s.CreateGameObject("o").AddComponent<Ticker>();
  QuietFrames(state, rt, n, "ns_per_component");
}
BENCHMARK(BM_ComponentUpdates)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_SequenceResumes(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Runtime rt(Services::Fakes());
  Scene& s = rt.NewScene();
  for (int i = 0; i < n; ++i) {
    auto* w = s.CreateGameObject("w").AddComponent<Waiter>();
    w->StartSequence(i % 2 ? w->Frames() : w->Seconds());
  }
  QuietFrames(state, rt, n, "ns_per_resume");
}
BENCHMARK(BM_SequenceResumes)->Arg(1000)->Unit(benchmark::kMicrosecond);

std::string BigScene(int objects) {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < objects; ++i) {
    if (i) s += ",";
    s += R"({"name": "o)" + std::to_string(i) + R"(", "id": "o)" + std::to_string(i) +
         R"(", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [{"type": "Ticker", "speed": 2.5}]})";
  }
  return s + "]}";
}

void BM_LoadScene(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string text = BigScene(n);
  Runtime rt(Services::Fakes());
  rt.Registry().Add<Ticker>("Ticker");
  for (auto _ : state) {
    Scene& s = rt.LoadSceneFromText(text, "big");
    benchmark::DoNotOptimize(s.ObjectCount());
  }
}
BENCHMARK(BM_LoadScene)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
