// The ParticleSystem component in a running scene: emission by rate over frames, live rate
// and start delay changes, world-space births, play on awake and deactivation.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/fx/EffectsSystem.h"
#include "engine/fx/FxModule.h"
#include "engine/fx/ParticleSystem.h"
#include "support/RuntimeTest.h"

namespace engine {
namespace {

class ParticleSystemTest : public sigiltest::RuntimeTest {
 protected:
  // Registered before any test body runs, because Load's scene text names the ParticleSystem type
  // and one test asks the scene for EffectsSystem.
  ParticleSystemTest() { RegisterFxModule(rt); }

  // A still stream (no speed, long lives) on a child at (0, 2, 0) of a parent at (10, 0, 0).
  ParticleSystem& Load(const std::string& fields) {
    // The extra fields are pasted straight after the "shape" value, so they have to begin with a
    // comma. A key repeated there comes after the default one, which is how two tests below
    // replace "Cone" with a bad shape.
    Scene& s = rt.LoadSceneFromText(R"({"objects": [{"name": "Caster", "position": [10, 0, 0], "children": [
        {"name": "Flame", "position": [0, 2, 0], "components": [{"type": "ParticleSystem",
         "startLifetime": 10, "startSpeed": 0, "radius": 0, "shape": "Cone")" +
                                        fields + "}]}]}]}",
                                    "Fx");
    // Both lookups are dereferenced unchecked, so "Flame" here has to match the name in the scene
    // text.
    return *s.Find("Flame")->GetComponent<ParticleSystem>();
  }
};

TEST_F(ParticleSystemTest, EmitsByRateOverFramesFromTheWorldPoseUntilTheRateIsZero) {
  ParticleSystem& ps = Load(R"(, "emissionRate": 30)");
  Frames(60);
  // 60 frames make one second, so 30 are due; rounding in the summed frame times may move a birth
  // across the last frame, hence the tolerance of one.
  EXPECT_NEAR(static_cast<double>(ps.ParticleCount()), 30.0, 1.0);
  for (const Particle& p : ps.Particles()) EXPECT_NEAR(glm::distance(p.position, glm::vec3(10, 2, 0)), 0.0f, 1e-4f);

  ps.SetEmissionRate(0);
  // Exact equality works below because the 10 s lifetime outlasts the whole test of 2.5 s: no
  // death can hide a birth.
  const std::size_t before = ps.ParticleCount();
  Frames(60);
  EXPECT_EQ(ps.ParticleCount(), before);
  EXPECT_TRUE(ps.IsPlaying());

  // The rate was just set to 0, so this gives 120 a second, and the next half second adds 60.
  ps.SetEmissionRate(ps.GetEmissionRate() + 120);  // swelling again, as a stream does
  Frames(30);
  EXPECT_NEAR(static_cast<double>(ps.ParticleCount() - before), 60.0, 1.0);
}

TEST_F(ParticleSystemTest, StartDelayHoldsTheFirstParticleBack) {
  ParticleSystem& ps = Load(R"(, "emissionRate": 60, "startDelay": 0.5)");
  EXPECT_FLOAT_EQ(ps.GetStartDelay(), 0.5f);
  // 29 frames are about 0.483 s. The 30th would land on the 0.5 s delay itself, where rounding
  // would decide the outcome.
  Frames(29);
  EXPECT_EQ(ps.ParticleCount(), 0u);
  Frames(31);  // one second in all: half of it emitting
  EXPECT_NEAR(static_cast<double>(ps.ParticleCount()), 30.0, 1.0);

  ps.SetStartDelay(0.25f);
  EXPECT_FLOAT_EQ(ps.GetStartDelay(), 0.25f);
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeWaitsForPlayAndDeactivationClears) {
  ParticleSystem& ps = Load(R"(, "emissionRate": 60, "playOnAwake": false)");
  Frames(10);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_EQ(ps.ParticleCount(), 0u);

  ps.Play();
  Frames(10);
  EXPECT_GT(ps.ParticleCount(), 0u);
  EXPECT_EQ(rt.GetScene()->GetSystem<EffectsSystem>().ParticleSystems().size(), 1u);

  // No frame runs between this call and the checks, so clearing, stopping and leaving the system's
  // list all have to happen inside SetActive.
  ps.GetGameObject().SetActive(false);
  EXPECT_EQ(ps.ParticleCount(), 0u);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(rt.GetScene()->GetSystem<EffectsSystem>().ParticleSystems().empty());
}

TEST_F(ParticleSystemTest, UnknownShapeNameFailsTheLoad) { EXPECT_THROW(Load(R"(, "shape": "Donut")"), LoadError); }

TEST_F(ParticleSystemTest, BadFieldsFailTheLoadNamingTheField) {
  // The punctuation is part of the match: a number out of range reads "(ParticleSystem):
  // maxParticles:", while a wrong shape or type reads "(ParticleSystem).shape:".
  const std::pair<const char*, const char*> rows[] = {
      {R"(, "maxParticles": 2000000000)", "(ParticleSystem): maxParticles: expected 0 to 100000, found 2000000000"},
      {R"(, "maxParticles": -5)", "(ParticleSystem): maxParticles: expected 0 to 100000, found -5"},
      {R"(, "shape": 7)", "(ParticleSystem).shape: expected one of Cone, Sphere or 0 to 1, found 7"},
      {R"(, "emissionRate": "lots")", "(ParticleSystem).emissionRate: expected a number, found a text"},
      {R"(, "startColor": [1, 1, 1])", "(ParticleSystem).startColor: expected a list of 4 numbers, found a list"},
  };
  for (const auto& [fields, message] : rows) {
    // Stays in place if Load does not throw, so the failure text then shows that the bad field was
    // accepted.
    std::string error = "(loaded)";
    try {
      Load(fields);
    } catch (const LoadError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find(message), std::string::npos) << "got: " << error << "\nwanted: " << message;
  }
}

}  // namespace
}  // namespace engine
