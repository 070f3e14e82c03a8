// A runtime with the physics module and an empty scene, plus builders for grounds, boxes,
// balls and trigger volumes. Shared by the physics tests and the physics benchmark.
#pragma once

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

namespace physicstest {

inline constexpr float kFrame = 1.0f / 60.0f;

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

  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) rt.Step(dt);
  }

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

}  // namespace physicstest
