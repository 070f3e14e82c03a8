// Cost of one frame of physics on a stage-sized world: the fixed step, the scene sync before
// it, the write-back after it and the contact reports. Leans on the physics test scene builder.
#include <benchmark/benchmark.h>

#include "engine/physics/PhysicsScene.h"

namespace {

using namespace physicstest;

// Counts reports so the benchmark shows the stage is busy.
class Counter : public engine::Component {
 public:
  long* reports = nullptr;
  void OnTriggerEnter(engine::Collider&) override { ++*reports; }
  bool HearsTrigger(const engine::Collider&) const override { return true; }
  void OnCollisionEnter(const engine::Collision&) override { ++*reports; }
};

void BM_PhysicsFrame(benchmark::State& state) {
  PhysicsScene s;
  BuildStage(s, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  long reports = 0;
  for (engine::GameObject* root : s.scene->GetRootObjects())
    if (root->CompareTag("Enemy")) root->AddComponent<Counter>()->reports = &reports;
  s.Frames(60);  // settle on the ground
  reports = 0;
  long frames = 0;
  for (auto _ : state) {
    s.rt.Step(kFrame);
    ++frames;
  }
  state.counters["reports/frame"] = static_cast<double>(reports) / static_cast<double>(frames);
  state.counters["steps"] = static_cast<double>(s.World().StepCount());
}
BENCHMARK(BM_PhysicsFrame)->Args({40, 300})->Args({40, 0})->Args({0, 300})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
