// State machine behaviour on the shipped enemy and hands controllers, plus small inline
// controllers where one rule needs isolating.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/AnimatorStateMachine.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

// All the small steps use this length, so frame counts turn into seconds by dividing by 60: 120
// frames are 2 s.
constexpr float kFrame = 1.0f / 60.0f;

// A failed load is recorded by a non-fatal check, so the test carries on with whatever
// load.controller holds. The path is built from SIGIL_SOURCE_DIR, which must be defined when this
// compiles.
std::shared_ptr<const AnimatorController> LoadData(const std::string& file) {
  const auto load = AnimatorController::FromFile(std::string(SIGIL_SOURCE_DIR) + "/assets/controllers/" + file);
  EXPECT_TRUE(load) << load.error;
  return load.controller;
}

std::shared_ptr<const AnimatorController> LoadText(const std::string& text) {
  const auto load = AnimatorController::FromText(text, "inline.json");
  EXPECT_TRUE(load) << load.error;
  return load.controller;
}

// googletest builds a new fixture for each test, so parameters, state and logged lines never carry
// over from one test to the next. Within a test they do, which is why a loop over cases has to
// call Rebind itself.
class EnemyAnimator : public ::testing::Test {
 protected:
  void SetUp() override {
    anim = AnimatorStateMachine(LoadData("enemy.controller.json"));
    // The callback captures the fixture by pointer and is set on the machine that the line above
    // has just assigned, not on the default-constructed one it replaced.
    anim.SetLog([this](const std::string& line) { log.push_back(line); });
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) anim.Step(kFrame);
  }

  AnimatorStateMachine anim;
  std::vector<std::string> log;
};

TEST_F(EnemyAnimator, TriggerTakesEffectAtTheNextStepAndIsConsumed) {
  EXPECT_EQ(anim.CurrentStateName(), "Idle");
  anim.SetTrigger("DodgeBack");
  EXPECT_EQ(anim.CurrentStateName(), "Idle");
  // A pending trigger reads as true through GetBool until a transition uses it up, so reading it
  // does not consume it.
  EXPECT_TRUE(anim.GetBool("DodgeBack"));

  anim.Step(kFrame);
  EXPECT_EQ(anim.CurrentStateName(), "Dodging Back");
  EXPECT_FALSE(anim.GetBool("DodgeBack"));

  // Consumed: once the dodge is over it is not played again.
  Frames(120);
  // The 0.6 s dodge fits about three times into these 2 s. A trigger that stayed set would restart
  // it after each return, and the machine would be in a later dodge here instead of Idle.
  EXPECT_EQ(anim.CurrentStateName(), "Idle");
  EXPECT_TRUE(log.empty());
}

TEST_F(EnemyAnimator, TriggerWaitsUntilATransitionCanUseIt) {
  anim.SetTrigger("DodgeBack");
  anim.Step(kFrame);
  anim.SetTrigger("Attack");  // no attack out of a dodge: it stays pending
  // 0.3 s is half of the 0.6 s dodge, so its exit time is not reached and the unused Attack must
  // survive the step.
  anim.Step(0.3f);
  EXPECT_EQ(anim.CurrentStateName(), "Dodging Back");
  EXPECT_TRUE(anim.GetBool("Attack"));

  // 0.3 + 0.4 = 0.7 s passes the end of the dodge. The return to Idle uses up this step's single
  // transition, so Attack can only fire on the next one.
  anim.Step(0.4f);  // the dodge ends into Idle; the attack waits one more step
  EXPECT_EQ(anim.CurrentStateName(), "Idle");
  anim.Step(kFrame);
  EXPECT_EQ(anim.CurrentStateName(), "Attack");
  EXPECT_FALSE(anim.GetBool("Attack"));
}

TEST_F(EnemyAnimator, ResetTriggerCancelsAPendingTrigger) {
  anim.SetTrigger("Attack");
  anim.ResetTrigger("Attack");
  Frames(3);
  EXPECT_EQ(anim.CurrentStateName(), "Idle");
}

TEST_F(EnemyAnimator, DodgeReturnsByExitTimeToTheStateTheFlagsAskFor) {
  struct Case {
    bool walk, run;
    const char* back;
  };
  for (const Case c : {Case{true, false, "Walk"}, Case{false, true, "Run"}, Case{false, false, "Idle"}}) {
    SCOPED_TRACE(c.back);
    // The cases share one machine, so each must start from the default state with the flags of the
    // case before cleared.
    anim.Rebind();
    anim.SetBool("Walk", c.walk);
    anim.SetBool("Run", c.run);
    // The flags get a step of their own before the trigger is set, so the dodge starts from the
    // state they lead to.
    anim.Step(kFrame);
    anim.SetTrigger("DodgeBack");
    anim.Step(kFrame);
    ASSERT_EQ(anim.CurrentStateName(), "Dodging Back");

    anim.Step(0.55f);  // the dodge is 0.6 s long
    EXPECT_EQ(anim.CurrentStateName(), "Dodging Back");
    // Only the 0.55 s step counts: 0.55 / 0.6 is about 0.917. The step that entered the dodge adds
    // no time to it, or this would read about 0.944.
    EXPECT_NEAR(anim.NormalizedTime(), 0.55f / 0.6f, 1e-5f);
    anim.Step(0.06f);
    EXPECT_EQ(anim.CurrentStateName(), c.back);
    // The total of 0.61 s overshoots the dodge by 0.01 s. That remainder is dropped rather than
    // carried over, so the new state starts at exactly 0.
    EXPECT_EQ(anim.NormalizedTime(), 0.0f);
  }
}

TEST_F(EnemyAnimator, DeadFlagEntersDeadOnceAndHoldsThere) {
  anim.SetBool("Walk", true);
  Frames(2);
  anim.SetBool("Dead", true);
  anim.Step(kFrame);
  EXPECT_EQ(anim.CurrentStateName(), "Dead");

  // Re-entering every step would keep the time at 0; it must run on past the clip's end.
  anim.SetTrigger("DodgeBack");
  Frames(120);
  EXPECT_EQ(anim.CurrentStateName(), "Dead");
  // 2 s over a 0.9 s clip gives about 2.22, so the time is neither clamped at 1 nor wrapped. The
  // tolerance leaves room for rounding over 120 additions.
  EXPECT_NEAR(anim.NormalizedTime(), 120 * kFrame / 0.9f, 1e-3f);
}

TEST_F(EnemyAnimator, RebindRestoresDefaultsButKeepsSpeed) {
  anim.SetSpeed(1.04f);
  anim.SetBool("Walk", true);
  anim.SetBool("Dead", true);
  anim.SetTrigger("Attack");
  Frames(10);
  // This must hold before Rebind, or finding Idle afterwards would prove nothing.
  ASSERT_EQ(anim.CurrentStateName(), "Dead");

  anim.Rebind();
  EXPECT_EQ(anim.CurrentStateName(), "Idle");
  EXPECT_EQ(anim.NormalizedTime(), 0.0f);
  EXPECT_FALSE(anim.GetBool("Walk"));
  EXPECT_FALSE(anim.GetBool("Dead"));
  EXPECT_FALSE(anim.GetBool("Attack"));
  EXPECT_FLOAT_EQ(anim.Speed(), 1.04f);
  // The extra frames would expose a flag or trigger that was still set, since it could then move
  // the machine out of Idle.
  Frames(3);
  EXPECT_EQ(anim.CurrentStateName(), "Idle");
}

TEST_F(EnemyAnimator, SpeedScalesNormalizedTimeAndExitTime) {
  anim.SetSpeed(2.0f);
  anim.Step(0.4f);  // Idle is 1.6 s
  // 0.4 s at double speed is 0.8 s of the 1.6 s clip, hence 0.5.
  EXPECT_NEAR(anim.NormalizedTime(), 0.5f, 1e-6f);

  anim.SetTrigger("DodgeBack");
  anim.Step(kFrame);
  // 0.29 s at double speed is 0.58 s, just short of the 0.6 s dodge; the next step brings it to
  // 0.62 s.
  anim.Step(0.29f);
  EXPECT_EQ(anim.CurrentStateName(), "Dodging Back");
  anim.Step(0.02f);  // 0.31 s at double speed covers the 0.6 s dodge
  EXPECT_EQ(anim.CurrentStateName(), "Idle");
}

TEST_F(EnemyAnimator, UndeclaredOrMistypedParameterLogsOnceAndDoesNothing) {
  anim.SetBool("Wlak", true);
  anim.SetBool("Wlak", true);
  anim.SetTrigger("Walk");  // Walk is a flag, not a trigger
  EXPECT_FALSE(anim.GetBool("Nope"));
  // Reading a flag as a float gives 0 and adds no line of its own, as the count of three below
  // shows.
  EXPECT_EQ(anim.GetFloat("Walk"), 0.0f);
  anim.Step(kFrame);

  EXPECT_EQ(anim.CurrentStateName(), "Idle");
  EXPECT_FALSE(anim.GetBool("Walk"));
  // The repeated "Wlak" call shares one line, and the other two come from SetTrigger and GetBool.
  // The check is fatal because the lines after it index into log.
  ASSERT_THAT(log, SizeIs(3));
  EXPECT_EQ(log[0], "Animator enemy.controller.json: SetBool: no parameter named \"Wlak\"");
  EXPECT_EQ(log[1], "Animator enemy.controller.json: SetTrigger: parameter \"Walk\" is a bool, not a trigger");
  EXPECT_THAT(log[2], HasSubstr("\"Nope\""));
}

// Go is a bool so that it still holds after the first transition; a trigger would be consumed
// there and could not show whether a second one follows in the same step.
TEST(AnimatorStateMachine, TakesAtMostOneTransitionPerStep) {
  AnimatorStateMachine anim(LoadText(R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
    "entry": "A",
    "transitions": [
      {"from": "A", "to": "B", "conditions": [{"param": "Go"}]},
      {"from": "B", "to": "C", "conditions": [{"param": "Go"}]}
    ]})"));
  anim.SetBool("Go", true);
  anim.Step(kFrame);
  EXPECT_EQ(anim.CurrentStateName(), "B");
  anim.Step(kFrame);
  EXPECT_EQ(anim.CurrentStateName(), "C");
}

TEST(AnimatorStateMachine, NumericConditionsAndStateSpeed) {
  AnimatorStateMachine anim(LoadText(R"({
    "parameters": [{"name": "Pace", "type": "float", "default": 1.0},
                   {"name": "Hits", "type": "int"}],
    "states": [{"name": "Idle", "length": 2, "speed": 0.5}, {"name": "Run"}, {"name": "Stagger"}],
    "entry": "Idle",
    "transitions": [
      {"from": "*", "to": "Stagger", "conditions": [{"param": "Hits", "op": "equals", "value": 3}]},
      {"from": "Idle", "to": "Run", "conditions": [{"param": "Pace", "op": "greater", "value": 2.5}]},
      {"from": "Run", "to": "Idle", "conditions": [{"param": "Pace", "op": "less", "value": 0.1}]}
    ]})"));
  anim.Step(1.0f);
  EXPECT_NEAR(anim.NormalizedTime(), 0.25f, 1e-6f);  // 1 s × state speed 0.5 over 2 s
  EXPECT_EQ(anim.GetFloat("Pace"), 1.0f);

  // One parameter set, one frame, the state after it; in this order.
  struct Row {
    const char* param;
    float value;
    const char* state;
  };
  // Each row starts in the state the row before it left. Pace 3.0 moves Idle to Run, 0.0 is below
  // 0.1 and moves it back, and Hits must equal 3 exactly before the "*" transition fires.
  const Row rows[] = {
      {"Pace", 2.5f, "Idle"},  // not strictly greater
      {"Pace", 3.0f, "Run"},  {"Pace", 0.0f, "Idle"}, {"Hits", 2, "Idle"}, {"Hits", 3, "Stagger"},
  };
  for (const Row& r : rows) {
    // The setter has to match the declared type of the parameter. The Hits values are small whole
    // numbers, so the cast from float loses nothing.
    if (std::string(r.param) == "Hits")
      anim.SetInteger(r.param, static_cast<int>(r.value));
    else
      anim.SetFloat(r.param, r.value);
    anim.Step(kFrame);
    EXPECT_EQ(anim.CurrentStateName(), r.state) << r.param << " = " << r.value;
  }
}

// The values are ones a float cannot tell apart: 16777217 rounds to 16777216, and both 2147483647
// and 2147483646 round to 2147483648. Comparing as float would get several rows wrong.
TEST(AnimatorStateMachine, IntConditionsCompareWholeNumbersExactly) {
  struct Row {
    const char* op;
    // Wider than int so that std::to_string writes the limits of int into the JSON digit for
    // digit.
    long long value;
    int set;
    bool holds;
  };
  const Row rows[] = {
      {"equals", 2147483647, 2147483647, true}, {"equals", 2147483647, 2147483646, false},
      {"notEqual", -2147483648LL, 0, true},     {"greater", 16777216, 16777217, true},
      {"less", 16777217, 16777216, true},       {"equals", 16777217, 16777216, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.op) + " " + std::to_string(r.value) + " with " + std::to_string(r.set));
    AnimatorStateMachine anim(LoadText(R"({"parameters": [{"name": "N", "type": "int"}],
      "states": [{"name": "A"}, {"name": "B"}], "entry": "A",
      "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "N", "op": ")" +
                                       std::string(r.op) + R"(", "value": )" + std::to_string(r.value) + "}]}]}"));
    anim.SetInteger("N", r.set);
    anim.Step(kFrame);
    EXPECT_EQ(anim.CurrentStateName(), r.holds ? "B" : "A");
  }
}

TEST(AnimatorStateMachine, HandsCastWhileMagicIsOn) {
  AnimatorStateMachine anim(LoadData("hands.controller.json"));
  anim.SetBool("Magic", true);
  anim.Step(kFrame);
  EXPECT_EQ(anim.CurrentStateName(), "Casting");
  anim.Step(2.0f);
  EXPECT_EQ(anim.CurrentStateName(), "Casting");  // a looping state holds while the flag does
  anim.SetBool("Magic", false);
  anim.Step(kFrame);
  EXPECT_EQ(anim.CurrentStateName(), "Idle");
}

TEST(AnimatorStateMachine, WithoutAControllerDoesNothing) {
  AnimatorStateMachine anim;
  std::vector<std::string> log;
  anim.SetLog([&](const std::string& line) { log.push_back(line); });
  anim.SetTrigger("Attack");
  anim.Step(kFrame);
  EXPECT_EQ(anim.CurrentStateName(), "");
  EXPECT_EQ(anim.NormalizedTime(), 0.0f);
  // The single line comes from SetTrigger; stepping and reading the state without a controller add
  // nothing to the log.
  EXPECT_THAT(log, SizeIs(1));
}

}  // namespace
}  // namespace engine
