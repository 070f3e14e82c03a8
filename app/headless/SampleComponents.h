// Two tiny behaviours for the sample scene the runner plays before the game's own scene
// exists: something that turns every frame and something that blinks on a timed sequence.
#pragma once

#include "engine/core/GameObject.h"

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
  void Start() override { StartCoroutine(IBlink()); }

 private:
  engine::Routine IBlink() {
    for (int i = 0; i < Times; ++i) {
      co_await engine::WaitForSeconds(Period);
      if (Target) Target->SetActive(!Target->IsActiveSelf());
    }
  }
};

void RegisterSampleComponents(engine::Runtime& runtime);

}  // namespace app
