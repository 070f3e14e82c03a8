// Particle emitter: emission counts over time, delay, live rate changes, lifetime, colour,
// shapes, world-space trails, pool limits and replay from the same random sequence.
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/fx/ParticleEmitter.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const glm::quat kNoTurn{1.0f, 0.0f, 0.0f, 0.0f};

// A tiny seeded generator (xorshift32), enough to check that a seed replays a run.
class SeededRandom final : public ParticleRandom {
 public:
  explicit SeededRandom(std::uint32_t seed) : mState(seed ? seed : 1u) {}
  float Value01() override {
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return static_cast<float>(mState >> 8) / static_cast<float>(1u << 24);
  }

 private:
  std::uint32_t mState;
};

ParticleEmitterSettings LongLived(float rate) {
  ParticleEmitterSettings s;
  s.emissionRate = rate;
  s.startLifetime = 10.0f;
  return s;
}

void RunFor(ParticleEmitter& e, float seconds, ParticleRandom& random, float dt = kFrame) {
  const int steps = static_cast<int>(std::lround(seconds / dt));
  for (int i = 0; i < steps; ++i) e.Step(dt, glm::vec3(0.0f), kNoTurn, random);
}

TEST(ParticleEmitter, EmitsRateTimesTimeWithCarryOver) {
  struct Case {
    float rate, dt;
    int expected;
  };
  // 3 per second at 60 fps is 0.05 a frame: only the carry makes any appear.
  for (const Case c : {Case{100, kFrame, 100}, Case{100, 0.25f, 100}, Case{3, kFrame, 3}, Case{37.5f, 0.01f, 37},
                       Case{0, kFrame, 0}, Case{-20, kFrame, 0}}) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate << " dt " << c.dt);
    SeededRandom random(7);
    ParticleEmitter e(LongLived(c.rate));
    e.Play();
    RunFor(e, 1.0f, random, c.dt);
    EXPECT_NEAR(static_cast<int>(e.ParticleCount()), c.expected, 1);
  }
}

TEST(ParticleEmitter, NothingBeforeTheStartDelay) {
  SeededRandom random(1);
  ParticleEmitterSettings s = LongLived(100);
  s.startDelay = 0.5f;
  ParticleEmitter e(s);
  EXPECT_FLOAT_EQ(e.StartDelay(), 0.5f);
  e.Play();
  RunFor(e, 0.45f, random);
  EXPECT_EQ(e.ParticleCount(), 0u);
  RunFor(e, 0.55f, random);  // to 1 s: half a second of emission
  EXPECT_NEAR(static_cast<int>(e.ParticleCount()), 50, 1);

  // A longer delay written mid-run holds emission back again until it is reached.
  e.SetStartDelay(1.5f);
  RunFor(e, 0.25f, random);
  EXPECT_NEAR(static_cast<int>(e.ParticleCount()), 50, 1);
}

TEST(ParticleEmitter, RateChangesTakeEffectAtTheNextStep) {
  SeededRandom random(2);
  ParticleEmitter e(LongLived(100));
  e.Play();
  RunFor(e, 0.5f, random);
  const int first = static_cast<int>(e.ParticleCount());
  EXPECT_NEAR(first, 50, 1);

  e.SetEmissionRate(0.0f);
  EXPECT_EQ(e.EmissionRate(), 0.0f);
  RunFor(e, 0.5f, random);
  EXPECT_EQ(static_cast<int>(e.ParticleCount()), first);

  e.SetEmissionRate(400.0f);
  RunFor(e, 0.25f, random);
  EXPECT_NEAR(static_cast<int>(e.ParticleCount()), first + 100, 1);
}

TEST(ParticleEmitter, ParticlesDieAtTheirLifetime) {
  SeededRandom random(3);
  ParticleEmitterSettings s;
  s.emissionRate = 50;
  s.startLifetime = 0.5f;
  ParticleEmitter e(s);
  e.Play();
  for (int i = 0; i < 120; ++i) {
    e.Step(kFrame, glm::vec3(0.0f), kNoTurn, random);
    for (const Particle& p : e.Particles()) ASSERT_LT(p.age, p.lifetime);
  }
  // Steady state: half a second's worth alive.
  EXPECT_NEAR(static_cast<int>(e.ParticleCount()), 25, 1);

  e.Stop();
  RunFor(e, 0.5f, random);
  EXPECT_EQ(e.ParticleCount(), 0u);
  EXPECT_FALSE(e.IsAlive());
}

TEST(ParticleEmitter, ColourMovesFromStartToEndOverLife) {
  SeededRandom random(4);
  ParticleEmitterSettings s;
  s.emissionRate = 10;  // the first particle is due 0.1 s after Play
  s.startLifetime = 1.0f;
  s.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
  s.endColor = {0.0f, 0.5f, 1.0f, 0.0f};
  ParticleEmitter e(s);
  e.Play();
  e.Step(0.35f, glm::vec3(0.0f), kNoTurn, random);
  ASSERT_EQ(e.ParticleCount(), 3u);
  const Particle& oldest = e.Particles()[0];
  EXPECT_NEAR(oldest.age, 0.25f, 1e-5f);
  EXPECT_NEAR(oldest.color.r, 0.75f, 1e-5f);
  EXPECT_NEAR(oldest.color.g, 0.5f, 1e-5f);
  EXPECT_NEAR(oldest.color.b, 0.25f, 1e-5f);
  EXPECT_NEAR(oldest.color.a, 0.75f, 1e-5f);
}

TEST(ParticleEmitter, SameRandomSequenceReplaysTheSameParticles) {
  ParticleEmitterSettings s = LongLived(80);
  s.shape = EmitterShape::Sphere;
  s.gravityModifier = 0.5f;
  auto run = [&](std::uint32_t seed) {
    SeededRandom random(seed);
    ParticleEmitter e(s);
    e.Play();
    for (int i = 0; i < 90; ++i) {
      const glm::vec3 at{0.05f * static_cast<float>(i), 1.0f, 0.0f};
      e.Step(kFrame, at, glm::angleAxis(0.02f * static_cast<float>(i), glm::vec3(0, 1, 0)), random);
    }
    return std::vector<Particle>(e.Particles().begin(), e.Particles().end());
  };
  const auto a = run(42), b = run(42), c = run(43);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  bool differs = false;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].velocity, b[i].velocity);
    differs = differs || (i < c.size() && a[i].position != c[i].position);
  }
  EXPECT_TRUE(differs) << "another seed should give other particles";
}

TEST(ParticleEmitter, ShapesSendParticlesWhereTheyPoint) {
  SeededRandom random(5);
  // Local +z turned onto world +x.
  const glm::quat toX = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  const glm::vec3 at{2.0f, 1.0f, -3.0f};

  ParticleEmitterSettings cone = LongLived(200);
  cone.coneAngle = 30.0f;
  cone.radius = 0.5f;
  cone.startSpeed = 4.0f;
  ParticleEmitter e(cone);
  e.Play();
  for (int i = 0; i < 10; ++i) e.Step(kFrame, at, toX, random);
  ASSERT_GT(e.ParticleCount(), 20u);
  for (const Particle& p : e.Particles()) {
    EXPECT_NEAR(glm::length(p.velocity), 4.0f, 1e-4f);
    const float angle = glm::degrees(std::acos(glm::dot(glm::normalize(p.velocity), glm::vec3(1, 0, 0))));
    EXPECT_LE(angle, 30.0f + 1e-3f);
    // Started on the disc at most 0.5 from the axis, then travelled along its direction.
    const glm::vec3 start = p.position - p.velocity * p.age;
    EXPECT_NEAR(start.x, at.x, 1e-4f);
    EXPECT_LE(glm::distance(start, at), 0.5f + 1e-4f);
  }

  ParticleEmitterSettings ball = LongLived(200);
  ball.shape = EmitterShape::Sphere;
  ball.radius = 2.0f;
  ball.startSpeed = 1.0f;
  ParticleEmitter s(ball);
  s.Play();
  s.Step(0.1f, at, kNoTurn, random);
  ASSERT_GT(s.ParticleCount(), 10u);
  for (const Particle& p : s.Particles()) {
    const glm::vec3 start = p.position - p.velocity * p.age;
    EXPECT_LE(glm::distance(start, at), 2.0f + 1e-4f);
    // Outwards: the start offset and the velocity point the same way.
    if (glm::distance(start, at) > 1e-3f) {
      EXPECT_GT(glm::dot(glm::normalize(start - at), p.velocity), 0.999f);
    }
  }
}

TEST(ParticleEmitter, MovingEmitterLeavesAnEvenTrailInWorldSpace) {
  SeededRandom random(6);
  ParticleEmitterSettings s = LongLived(60);
  s.startSpeed = 0.0f;
  s.radius = 0.0f;
  ParticleEmitter e(s);
  e.Play();
  // 6 units a second along x, stepped in coarse 0.1 s frames: 6 particles per frame.
  for (int i = 1; i <= 10; ++i) e.Step(0.1f, glm::vec3(0.6f * static_cast<float>(i), 0, 0), kNoTurn, random);
  ASSERT_NEAR(static_cast<int>(e.ParticleCount()), 60, 1);
  // The first frame after Play has no earlier pose to spread over; from then on, even spacing.
  for (size_t i = 6; i < e.ParticleCount(); ++i) {
    const float gap = e.Particles()[i].position.x - e.Particles()[i - 1].position.x;
    EXPECT_NEAR(gap, 0.1f, 1e-3f) << "particle " << i;
  }
  // Already emitted particles did not follow the emitter.
  EXPECT_LT(e.Particles()[0].position.x, 0.7f);
}

TEST(ParticleEmitter, GravityModifierPullsParticlesDown) {
  SeededRandom random(8);
  ParticleEmitterSettings s = LongLived(10);
  s.startSpeed = 0.0f;
  s.gravityModifier = 2.0f;
  ParticleEmitter e(s);
  e.Play();
  RunFor(e, 1.0f, random);
  ASSERT_GT(e.ParticleCount(), 5u);
  for (const Particle& p : e.Particles()) EXPECT_NEAR(p.velocity.y, -9.81f * 2.0f * p.age, 1e-3f);
}

TEST(ParticleEmitter, RunEndsAfterItsDurationUnlessLooping) {
  SeededRandom random(9);
  ParticleEmitterSettings s = LongLived(100);
  s.looping = false;
  s.duration = 0.5f;
  s.startDelay = 0.25f;
  ParticleEmitter e(s);
  e.Play();
  RunFor(e, 2.0f, random);
  EXPECT_FALSE(e.IsPlaying());
  EXPECT_TRUE(e.IsAlive());
  EXPECT_NEAR(static_cast<int>(e.ParticleCount()), 50, 1);

  e.Play();  // a fresh run, delay included
  RunFor(e, 0.2f, random);
  EXPECT_NEAR(static_cast<int>(e.ParticleCount()), 50, 1);
  e.Clear();
  EXPECT_EQ(e.ParticleCount(), 0u);
  EXPECT_TRUE(e.IsPlaying());
}

TEST(ParticleEmitter, PoolIsCappedAndNeverReallocated) {
  SeededRandom random(10);
  ParticleEmitterSettings s = LongLived(1000);
  s.maxParticles = 40;
  ParticleEmitter e(s);
  e.Play();
  e.Step(kFrame, glm::vec3(0.0f), kNoTurn, random);
  const Particle* pool = e.Particles().data();
  RunFor(e, 1.0f, random);
  EXPECT_EQ(e.ParticleCount(), 40u);
  EXPECT_EQ(e.Particles().data(), pool);
}

}  // namespace
}  // namespace engine
