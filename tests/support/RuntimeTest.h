// The base of every test that owns one runtime and steps it in fixed frames: the runtime is
// made from the services and options a fixture passes, and nothing is registered on it here.
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Runtime.h"
#include "support/FrameSteps.h"

namespace sigiltest {

class RuntimeTest : public ::testing::Test {
 public:
  explicit RuntimeTest(engine::Services services = engine::Services::Fakes(), engine::RuntimeOptions options = {})
      : rt(std::move(services), std::move(options)) {}

  void Frame() { rt.Step(kFrame); }
  void Frames(int n) { sigiltest::Frames(rt, n); }
  // Steps until `done` holds (checked after each frame); the number of frames it took, or -1.
  template <class F>
  int FramesUntil(F done, int limit = 1200) {
    return sigiltest::FramesUntil(rt, done, limit);
  }
  double Now() { return rt.GetClock().Time(); }
  // One frame that sees the finger down at `p` (a press if it was up), or lifted there.
  void Touch(engine::Vector2 p) {
    rt.GetInput().FeedPointer(true, p);
    Frame();
  }
  void Lift(engine::Vector2 p) {
    rt.GetInput().FeedPointer(false, p);
    Frame();
  }

  engine::Runtime rt;
};

}  // namespace sigiltest
