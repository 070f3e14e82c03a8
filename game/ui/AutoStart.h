// A demo helper for scenes played without a person: taps start after a short delay, waits for
// the run to end, taps continue on the end screen, and goes again.
#pragma once

#include "engine/core/Component.h"

namespace game {

class AutoStart : public engine::Component {
 public:
  float Delay = 0.5f;  // seconds of game time before each tap
  int Runs = 0;        // how many runs to play; 0 plays on for as long as the scene runs

  void Fields(engine::FieldVisitor& v) override {
    Component::Fields(v);
    v("Delay", Delay);
    v("Runs", Runs);
  }
  void Start() override { StartSequence(IPlay()); }

 private:
  engine::TimedSequence IPlay();
};

}  // namespace game
