// A runtime with the physics module and an empty scene, plus builders for grounds, boxes,
// balls and trigger volumes. Shared by the physics tests and the physics benchmark.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/FrameSteps.h"

namespace physicstest {

// Report lines, compared without regard to the order the pairs were worked out in.
using Lines = std::vector<std::string>;
inline Lines Sorted(Lines l) {
  std::sort(l.begin(), l.end());
  return l;
}

using sigiltest::kFrame;

enum class Body { None, Dynamic, Kinematic };

// Writes "<receiver>:<collision|trigger>:<other object>" for each report its object gets.
class ContactLog : public engine::Component {
 public:
  std::vector<std::string>* out = nullptr;
  void OnCollisionEnter(const engine::Collision& c) override {
    last = c;
    Note("collision", c.gameObject->GetName());
  }
  void OnTriggerEnter(engine::Collider& other) override { Note("trigger", other.GetGameObject().GetName()); }
  bool HearsTrigger(const engine::Collider&) const override { return true; }
  engine::Collision last;

 private:
  void Note(const char* kind, const std::string& other) {
    if (out) out->push_back(GetGameObject().GetName() + ":" + kind + ":" + other);
  }
};

class PhysicsScene {
 public:
  PhysicsScene() : rt(engine::Services::Fakes()) {
    engine::RegisterPhysicsModule(rt);
    scene = &rt.NewScene("Physics");
  }

  engine::PhysicsWorld& World() { return scene->GetSystem<engine::PhysicsWorld>(); }

  // Replaces the scene with one read from JSON; the load error's text, or "" when it loaded.
  std::string Load(const std::string& json) {
    try {
      scene = &rt.LoadSceneFromText(json, "level");
      return "";
    } catch (const engine::LoadError& e) {
      return e.what();
    }
  }

  void Frames(int n, float dt = kFrame) { sigiltest::Frames(rt, n, dt); }

  // A static slab whose top face is at y = top.
  engine::GameObject& Ground(float top = 0, engine::Vector3 size = {60, 1, 60}) {
    engine::GameObject& g = scene->CreateGameObject("Ground");
    g.GetTransform().SetPosition({0, top - size.y / 2, 0});
    g.AddComponent<engine::BoxCollider>()->SetSize(size);
    return g;
  }

  engine::GameObject& Box(const std::string& name, engine::Vector3 position, engine::Vector3 size = {1, 1, 1},
                          Body body = Body::Dynamic, engine::Transform* parent = nullptr) {
    engine::GameObject& o = scene->CreateGameObject(name, parent);
    o.GetTransform().SetPosition(position);
    AddBody(o, body);
    o.AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
  }

  engine::GameObject& Ball(const std::string& name, engine::Vector3 position, float radius = 0.5f,
                           Body body = Body::Dynamic) {
    engine::GameObject& o = scene->CreateGameObject(name);
    o.GetTransform().SetPosition(position);
    AddBody(o, body);
    o.AddComponent<engine::SphereCollider>()->SetRadius(radius);
    return o;
  }

  engine::GameObject& Trigger(const std::string& name, engine::Vector3 position, engine::Vector3 size = {1, 1, 1},
                              Body body = Body::None) {
    engine::GameObject& o = scene->CreateGameObject(name);
    o.GetTransform().SetPosition(position);
    AddBody(o, body);
    auto* box = o.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return o;
  }

  // Reports to `o`'s components go to `log`.
  ContactLog& Listen(engine::GameObject& o) {
    auto* l = o.AddComponent<ContactLog>();
    l->out = &log;
    return *l;
  }

  static engine::Rigidbody& BodyOf(engine::GameObject& o) { return *o.GetComponent<engine::Rigidbody>(); }

  engine::Runtime rt;
  engine::Scene* scene;
  std::vector<std::string> log;

 private:
  static void AddBody(engine::GameObject& o, Body body) {
    if (body == Body::None) return;
    auto* rb = o.AddComponent<engine::Rigidbody>();
    rb->SetKinematic(body == Body::Kinematic);
    if (body == Body::Kinematic) rb->SetUseGravity(false);
  }
};

// Walks back and forth along x at `speed`, turning every `period` seconds, the way enemies
// pace a stage.
class Walker : public engine::Component {
 public:
  float speed = 2;
  float period = 1.5f;
  void Update() override {
    mClock += DeltaTime();
    if (mClock > period) mClock = 0, speed = -speed;
    auto* rb = GetComponent<engine::Rigidbody>();
    engine::Vector3 v = rb->GetVelocity();
    rb->SetVelocity({speed, v.y, v.z});
  }

 private:
  float mClock = 0;
};

// A stage-sized world: a ground, `walkers` enemies pacing on it (dynamic boxes, rotation
// frozen, a trigger on a child as the hit volume), and `triggers` static trigger volumes
// (traps, markers) spread over the stage, some in the enemies' way.
inline void BuildStage(PhysicsScene& s, int walkers, int triggers) {
  s.Ground(0, {80, 1, 80});
  for (int i = 0; i < walkers; ++i) {
    float x = static_cast<float>(i % 8) * 4.0f - 14, z = static_cast<float>(i / 8) * 4.0f - 8;
    engine::GameObject& e = s.Box("Enemy" + std::to_string(i), {x, 1, z}, {0.8f, 2, 0.8f});
    e.SetTag("Enemy");
    s.PhysicsScene::BodyOf(e).SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* w = e.AddComponent<Walker>();
    w->speed = 1.5f + static_cast<float>(i % 5) * 0.25f;
    engine::GameObject& hit = s.scene->CreateGameObject("Hit", &e.GetTransform());
    auto* volume = hit.AddComponent<engine::BoxCollider>();
    volume->SetTrigger(true);
    volume->SetSize({1.2f, 2.2f, 1.2f});
  }
  for (int i = 0; i < triggers; ++i) {
    float x = static_cast<float>(i % 20) * 3.7f - 37, z = static_cast<float>(i / 20) * 4.3f - 30;
    s.Trigger("Volume" + std::to_string(i), {x, 0.75f, z}, {1.5f, 1.5f, 1.5f});
  }
}

}  // namespace physicstest
