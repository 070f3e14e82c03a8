// Trigger pairs are worked out only while some component a report would go to hears it: who
// is asked, and what a listener arriving inside an unheard trigger is told.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsScene.h"

using namespace engine;
using namespace physicstest;

namespace {

// Hears only others whose object has the name it waits for.
class Picky : public Component {
 public:
  std::string name;
  std::vector<std::string>* out = nullptr;
  bool HearsTrigger(const Collider& other) const override { return other.GetGameObject().GetName() == name; }
  void OnTriggerEnter(Collider& other) override {
    out->push_back(GetGameObject().GetName() + ":picky:" + other.GetGameObject().GetName());
  }
};

// Has a trigger hook but hears nothing of its own: told only of pairs others hear.
class Mute : public Component {
 public:
  std::vector<std::string>* out = nullptr;
  bool HearsTrigger(const Collider&) const override { return false; }
  void OnTriggerEnter(Collider& other) override {
    out->push_back(GetGameObject().GetName() + ":mute:" + other.GetGameObject().GetName());
  }
};

TEST(TriggerHearing, APairIsReportedToEveryoneWhenAnyReceiverHearsItAndToNobodyOtherwise) {
  PhysicsScene s;
  GameObject& volume = s.Trigger("Volume", {0, 0, 0}, {4, 2, 2});
  auto* picky = volume.AddComponent<Picky>();
  picky->name = "Friend";
  picky->out = &s.log;
  // A trigger riding on a body: the body's object hears for it.
  GameObject& rig = s.Box("Rig", {0, 0, 6}, {0.2f, 0.2f, 0.2f}, Body::Kinematic);
  GameObject& sensor = s.scene->CreateGameObject("Sensor", &rig.GetTransform());
  auto* sphere = sensor.AddComponent<SphereCollider>();
  sphere->SetRadius(0.5f);
  sphere->SetTrigger(true);
  auto* rigEars = rig.AddComponent<Picky>();
  rigEars->name = "Stranger";
  rigEars->out = &s.log;

  GameObject& ground = s.Ground(-5);
  GameObject& friendBox = s.Box("Friend", {-8, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
  GameObject& stranger = s.Box("Stranger", {8, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
  for (GameObject* o : {&volume, &friendBox, &stranger, &ground}) o->AddComponent<Mute>()->out = &s.log;
  s.Frames(2);
  EXPECT_TRUE(s.log.empty());

  friendBox.GetTransform().SetPosition({-1, 0, 0});
  stranger.GetTransform().SetPosition({1, 0, 0});
  s.Frames(3);
  EXPECT_EQ(Sorted(s.log), Sorted({"Volume:picky:Friend", "Volume:mute:Friend", "Friend:mute:Volume"}));
  s.log.clear();

  stranger.GetTransform().SetPosition({0, 0, 6});  // into the rig's sensor, still out of the volume
  s.Frames(3);
  EXPECT_EQ(Sorted(s.log), Sorted({"Rig:picky:Stranger", "Stranger:mute:Sensor"}));
}

TEST(TriggerHearing, AListenerArrivingInsideAnUnheardTriggerIsToldAtTheNextStep) {
  PhysicsScene s;
  s.Trigger("Volume", {0, 0, 0}, {2, 2, 2});
  GameObject& box = s.Box("Box", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, Body::Kinematic);
  s.Frames(5);
  s.Listen(box);
  EXPECT_TRUE(s.log.empty());
  s.Frames(1);
  EXPECT_EQ(s.log, Lines{"Box:trigger:Volume"});
  s.log.clear();
  s.Frames(5);  // staying inside is no news
  EXPECT_TRUE(s.log.empty());
}

}  // namespace
