// One frame of a stage-sized world with everything the engine steps besides game code:
// physics with 40 walking bodies and 300 trigger volumes, their 40 animators, and 2,000 live
// particles. Run: build/release/bench/bench_world
#include <benchmark/benchmark.h>

#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/FxModule.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "support/FrameSteps.h"
#include "support/ShippedAssets.h"

namespace {

using namespace engine;
using sigiltest::kFrame;

// Paces back and forth and keeps its animator walking, as an enemy does.
class Pacer : public Component {
 public:
  // Default only; BuildWorld overwrites it for each enemy.
  float speed = 2;
  void Update() override {
    mClock += DeltaTime();
    // Turns round after 1.5 s of game time, so at speed 2 each leg covers about 3 units. The clock
    // restarts from zero and drops any overshoot.
    if (mClock > 1.5f) mClock = 0, speed = -speed;
    auto* rb = GetComponent<Rigidbody>();
    Vector3 v = rb->GetVelocity();
    // Only x is driven; passing y and z back keeps the fall and contact response that physics gave
    // the body.
    rb->SetVelocity({speed, v.y, v.z});
    GetComponent<Animator>()->SetBool("Walk", true);
  }

 private:
  float mClock = 0;
};

void BuildWorld(Runtime& rt, Scene& s) {
  GameObject& ground = s.CreateGameObject("Ground");
  // A box 1 high centred at -0.5 puts the walking surface at y = 0, so the enemies, 2 high and
  // centred at 1, start exactly on it.
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>()->SetSize({80, 1, 80});
  for (int i = 0; i < 40; ++i) {
    GameObject& e = s.CreateGameObject("Enemy");
    // Eight columns by five rows, 4 apart: i = 39 gives column 7 and row 4, so x = 14 and z = 8.
    e.GetTransform().SetPosition({static_cast<float>(i % 8) * 4 - 14, 1, static_cast<float>(i / 8) * 4 - 8});
    e.AddComponent<BoxCollider>()->SetSize({0.8f, 2, 0.8f});
    e.AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    e.AddComponent<Animator>()->SetController("controllers/enemy.controller.json");
    // Speeds cycle through 1.5, 1.75, 2, 2.25 and 2.5.
    e.AddComponent<Pacer>()->speed = 1.5f + static_cast<float>(i % 5) * 0.25f;
    // Parented to the enemy so the trigger travels with it, reaching 0.2 past the body at each
    // side and 0.1 above and below.
    GameObject& hit = s.CreateGameObject("Hit", &e.GetTransform());
    auto* volume = hit.AddComponent<BoxCollider>();
    volume->SetTrigger(true);
    volume->SetSize({1.2f, 2.2f, 1.2f});
  }
  for (int i = 0; i < 300; ++i) {
    GameObject& t = s.CreateGameObject("Volume");
    // Twenty columns by fifteen rows, spanning x from -37 to 33.3 and z from -30 to 30.2, inside
    // the 80-unit ground.
    t.GetTransform().SetPosition(
        {static_cast<float>(i % 20) * 3.7f - 37, 0.75f, static_cast<float>(i / 20) * 4.3f - 30});
    auto* c = t.AddComponent<BoxCollider>();
    c->SetTrigger(true);
    c->SetSize({1.5f, 1.5f, 1.5f});
  }
  // Four streams of 500 live particles each: 250 per second living 2 s.
  for (int i = 0; i < 4; ++i) {
    GameObject& f = s.CreateGameObject("Stream");
    f.GetTransform().SetPosition({static_cast<float>(i) * 5, 1, 5});
    auto* ps = f.AddComponent<ParticleSystem>();
    // This is a copy, so the edits count only once SetSettings hands it back.
    ParticleEmitterSettings settings = ps->GetSettings();
    settings.emissionRate = 250;
    settings.startLifetime = 2;
    // Above the steady 250 × 2 = 500, so the cap does not limit the stream.
    settings.maxParticles = 600;
    settings.duration = 1000;
    ps->SetSettings(settings);
    ps->Play();
  }
  (void)rt;
}

void BM_WorldFrame(benchmark::State& state) {
  Runtime rt(Services::Fakes(), sigiltest::ShippedOptions());
  RegisterPhysicsModule(rt);
  RegisterAnimModule(rt);
  RegisterFxModule(rt);
  Scene& s = rt.NewScene("World");
  BuildWorld(rt, s);
  // These frames must cover at least the 2 s particle lifetime, or the timed loop starts with
  // streams still filling.
  sigiltest::Frames(rt, 150);  // settle and fill the particle pools
  for (auto _ : state) rt.Step(kFrame);
  std::size_t particles = 0;
  // Counted after the timed loop, so the search costs the measurement nothing; about 4 × 500 =
  // 2,000 shows the streams were full.
  for (auto* ps : s.FindObjectsOfType<ParticleSystem>()) particles += ps->Particles().size();
  state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
