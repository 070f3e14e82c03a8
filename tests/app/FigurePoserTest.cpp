// Figure poses: each animator state moves the limbs the way it should, an enemy body made from
// the real template is drawn with two legs, two arms and two hands, lies down when dead, and
// posing never moves a game transform.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <glm/glm.hpp>

#include "Modules.h"
#include "desktop/FigurePoser.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "support/RuntimeTest.h"
#include "support/ShippedAssets.h"

namespace {

using app::desktop::BodyPose;
using app::desktop::FigurePoser;
using app::desktop::MeshDraw;
using app::desktop::PoseBody;
using app::desktop::PoseHand;

// Tests poses first as bare numbers, then as the draw list built from a live scene. PoseBody and
// PoseHand take a state name and a time and need no runtime, so the first test calls them
// directly. The fixture places one EnemyBody, runs a frame, and has Draws collect model matrices
// under the names of the parts they come from. The second test compares those matrices before and
// after the animator enters Dead, while the body's own transform has to stay as it was.
TEST(FigurePoses, EachStateMovesWhatItShould) {
  struct Case {
    const char* state;
    float time;
    bool (*holds)(const BodyPose&);
    const char* what;
  };
  // The times pick out phases. Run at 1.75 is 0.75 into its loop, half a loop from Walk's 0.25, so
  // the legs have swapped signs. Dead at 5.0 must be exactly 1: the fall is held at its end
  // instead of starting over.
  const Case cases[] = {
      {"Walk", 0.25f, [](const BodyPose& p) { return p.legL > 20 && p.legR < -20 && p.armL < 0 && p.armR > 0; },
       "legs apart, arms against them"},
      {"Run", 1.75f, [](const BodyPose& p) { return p.legL < -35 && p.legR > 35 && p.lean > 5; },
       "wider strides from the loop's fraction, leaning in"},
      {"Idle", 0.25f, [](const BodyPose& p) { return p.sway > 1 && p.legL == 0 && p.fall == 0; }, "a sway only"},
      {"Dodging Back", 0.5f, [](const BodyPose& p) { return p.lean < -10 && p.offset.z < 0 && p.legR < -20; },
       "leaning and stepping back"},
      {"Attack", 0.35f, [](const BodyPose& p) { return p.armR > 140; }, "weapon arm over the head"},
      {"Attack", 0.55f, [](const BodyPose& p) { return p.armR > 30 && p.armR < 60; }, "cut down in front"},
      {"Attack", 3.0f, [](const BodyPose& p) { return p.armR == 0; }, "back at rest once done"},
      {"Block", 0.5f, [](const BodyPose& p) { return p.shieldRaise > 0.99f && p.armL > 70; }, "shield up"},
      {"Dead", 0.4f, [](const BodyPose& p) { return p.fall > 0.1f && p.fall < 0.5f; }, "falling"},
      {"Dead", 5.0f, [](const BodyPose& p) { return p.fall == 1; }, "lying, and staying so"},
      {"", 0.3f, [](const BodyPose& p) { return p.fall == 0 && p.legL == 0 && p.armR == 0 && p.lean == 0; },
       "no controller: standing still"},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(c.holds(PoseBody(c.state, c.time))) << c.state << " at " << c.time << ": " << c.what;

  // The -1 stands for the left hand, so a positive x offset below is a move inwards.
  const auto casting = PoseHand("Casting", 0.5f, -1), resting = PoseHand("Idle", 0.5f, -1);
  EXPECT_GT(casting.offset.y, 0.05f);
  EXPECT_GT(casting.offset.z, 0.1f);
  EXPECT_GT(casting.offset.x, 0.0f) << "the left hand moves in towards the middle";
  EXPECT_GT(casting.tilt, 30.0f);
  EXPECT_LT(glm::length(resting.offset), 0.02f);
  EXPECT_EQ(resting.tilt, 0.0f);
  EXPECT_GT(resting.curl, 20.0f) << "a relaxed hand's fingers are half bent";
  EXPECT_LT(casting.curl, 10.0f) << "and open to cast";
}

class FigurePoserTest : public sigiltest::RuntimeTest {
 protected:
  FigurePoserTest() : RuntimeTest(engine::Services::Fakes(), sigiltest::ShippedOptions()) {
    app::RegisterEverything(rt);
    engine::Scene& scene = rt.NewScene("Figures");
    // The identity rotation leaves the body facing +z, which the check on the direction of the
    // fall relies on. The scene owns the object; `body` only points at it.
    body = &scene.Instantiate(rt.Prefabs().Get("EnemyBody"), {0, 0, 5}, engine::Quaternion(1, 0, 0, 0));
    Frame();
  }

  // The draws of the body's parts by part name.
  std::multimap<std::string, glm::mat4> Draws() {
    std::vector<MeshDraw> draws;
    poser.Collect(*rt.GetScene(), draws);
    // A multimap, because one part's mesh can be drawn several times in a frame: the arms come
    // under "Torso" and the hands under "Head".
    std::multimap<std::string, glm::mat4> byName;
    for (const MeshDraw& d : draws) byName.emplace(d.renderer->GetGameObject().GetName(), d.model);
    return byName;
  }
  // The fourth column is the translation, so this is where the mesh's own origin lands, whatever
  // its size or turn.
  static glm::vec3 At(const glm::mat4& m) { return glm::vec3(m[3]); }

  engine::GameObject* body = nullptr;
  FigurePoser poser;
};

TEST_F(FigurePoserTest, BodyGetsTwoLegsArmsAndHandsAndLiesDownWhenDead) {
  auto standing = Draws();
  ASSERT_EQ(standing.count("Legs"), 2u);
  ASSERT_EQ(standing.count("Torso"), 3u) << "the torso and two arms";
  ASSERT_EQ(standing.count("Head"), 3u) << "the head and two hands";
  auto legs = standing.equal_range("Legs");
  const glm::vec3 left = At(legs.first->second), right = At(std::next(legs.first)->second);
  // The body stands at x 0, so legs on opposite sides give a negative product whichever was drawn
  // first.
  EXPECT_LT(left.x * right.x, 0.0f) << "one leg each side";
  EXPECT_NEAR(left.y, 0.45f, 0.05f);
  const glm::vec3 head = At(standing.find("Head")->second);
  EXPECT_GT(head.y, 1.5f);

  const glm::vec3 placed = body->GetTransform().GetPosition();
  const engine::Quaternion turned = body->GetTransform().GetRotation();
  body->GetComponent<engine::Animator>()->SetBool("Dead", true);
  // Leaves time for the change of state and for the fall to finish; the state is asserted next, so
  // a controller that never got there is not mistaken for a bad pose.
  Frames(90);
  ASSERT_EQ(body->GetComponent<engine::Animator>()->CurrentStateName(), "Dead");
  auto lying = Draws();
  const glm::vec3 fallen = At(lying.find("Head")->second);
  EXPECT_LT(fallen.y, 0.4f) << "the head is on the ground";
  // With the body at z 5 the bound is 3.8.
  EXPECT_LT(fallen.z, placed.z - 1.2f) << "fallen on its back, away from where it looked";
  EXPECT_EQ(body->GetTransform().GetPosition(), placed) << "posing leaves the game's transforms alone";
  EXPECT_EQ(body->GetTransform().GetRotation(), turned);
  // The head's game transform is still 1.64 up, although its mesh has just been found on the
  // ground.
  EXPECT_EQ(body->GetTransform().Find("Head")->GetPosition(), placed + glm::vec3(0, 1.64f, 0));
}

}  // namespace
