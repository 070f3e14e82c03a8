// Tiny behaviours for the sample scenes the runners play before the game's own scene exists:
// something that turns every frame, something that blinks on a timed sequence, a button
// target that writes a line to the game's log when clicked, and a light placed from data.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"

namespace app {

class Spinner : public engine::Component {
 public:
  float DegreesPerSecond = 90;
  void Fields(engine::FieldVisitor& v) override { v("DegreesPerSecond", DegreesPerSecond); }
  void Update() override { GetTransform().Rotate({0, DegreesPerSecond * DeltaTime(), 0}); }
};

class Blinker : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;
  float Period = 0.5f;
  int Times = 4;
  void Fields(engine::FieldVisitor& v) override {
    v("Target", Target);
    v("Period", Period);
    v("Times", Times);
  }
  void Start() override { StartSequence(IBlink()); }

 private:
  engine::TimedSequence IBlink() {
    for (int i = 0; i < Times; ++i) {
      co_await engine::WaitForSeconds(Period);
      if (Target) Target->SetActive(!Target->IsActiveSelf());
    }
  }
};

// Bound to a button's onClick ("method": "Log"): writes "clicked: <Message>" to the log.
class LogOnClick : public engine::Component {
 public:
  std::string Message = "button";
  void Fields(engine::FieldVisitor& v) override { v("Message", Message); }
  void Log() { GetRuntime().GetLog().Write("clicked: " + Message); }
};

// Adds a Light to its object when it wakes. A Light cannot be written in a scene file yet: its
// `type` field shares its key with the one that names the component's class.
class SceneLight : public engine::Component {
 public:
  engine::LightType Kind = engine::LightType::Directional;
  engine::Color LightColor{1.0f};
  float Intensity = 1.0f;
  float Range = 10.0f;
  void Fields(engine::FieldVisitor& v) override {
    v("Kind", Kind);
    v("Color", LightColor);
    v("Intensity", Intensity);
    v("Range", Range);
  }
  void Awake() override {
    engine::Light* light = GetGameObject().AddComponent<engine::Light>();
    light->SetType(Kind);
    light->SetColor(LightColor);
    light->SetIntensity(Intensity);
    light->SetRange(Range);
  }
};

void RegisterSampleComponents(engine::Runtime& runtime);

}  // namespace app
