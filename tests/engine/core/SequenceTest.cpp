// Timed sequences: first step at once, waits in frames, game seconds and predicates, and
// every way a sequence stops, including from inside itself.
#include "CoreFixture.h"

using namespace coretest;
using namespace engine;

namespace {

// Each sequence leaves a trace in the log or the counter, so a test can tell which steps ran and
// when. The sequences are coroutines that use the component's members between waits.
class Runner : public Component {
 public:
  std::vector<std::string> log;
  int counter = 0;
  bool flag = false;
  // The sequence that StopOther ends; a test has to set it before that step runs.
  SequenceHandle other;

  TimedSequence Frames3() {
    log.push_back("a");
    co_await NextFrame();
    log.push_back("b");
    co_await NextFrame();
    log.push_back("c");
  }
  // The duration is taken by value, so the coroutine keeps its own copy across the wait.
  TimedSequence Seconds(float s) {
    log.push_back("start");
    co_await WaitForSeconds(s);
    log.push_back("done");
  }
  TimedSequence Until() {
    co_await WaitUntil([this] { return flag; });
    log.push_back("flag");
  }
  // Has no end of its own and must be stopped from outside. The counter is 1 after the start and
  // grows by one per frame.
  TimedSequence Forever() {
    for (;;) {
      ++counter;
      co_await NextFrame();
    }
  }
  // The stop comes while this very step is running, so the step has to reach its next wait before
  // the sequence can end. The last entry would show a wrong resume.
  TimedSequence StopSelf() {
    log.push_back("before");
    StopAllSequences();
    log.push_back("same step goes on");
    co_await NextFrame();
    log.push_back("never");
  }
  TimedSequence StopOther() {
    co_await NextFrame();
    StopSequence(other);
    log.push_back("stopped other");
  }
  // Waits first, so the exception arises while the scene advances its sequences and not inside the
  // StartSequence call of the test.
  TimedSequence Throws() {
    co_await NextFrame();
    throw std::runtime_error("bad step");
  }
};

// The members are public because the stop functions in the table below reach them through a
// reference to this class, which protected access would not allow from a derived test.
class SequenceTest : public CoreTest {
 public:
  SequenceTest() {
    rt.Registry().Add<Runner>("Runner");
    obj = &scene->CreateGameObject("runner");
    r = obj->AddComponent<Runner>();
  }
  GameObject* obj;
  Runner* r;
};

TEST_F(SequenceTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
  SequenceHandle c = r->StartSequence(r->Frames3());
  EXPECT_EQ(r->log, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(scene->Sequences().IsRunning(c));
  Frames(1);
  EXPECT_EQ(r->log.size(), 2u);
  Frames(1);
  EXPECT_EQ(r->log.size(), 3u);
  // The sequence ends in the same step that writes "c", without needing a further frame to be
  // noticed.
  EXPECT_FALSE(scene->Sequences().IsRunning(c));
  EXPECT_EQ(scene->Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, WaitForSecondsCountsGameTimeAndFreezesAtTimeScaleZero) {
  r->StartSequence(r->Seconds(1.0f));
  // 59 frames of 1/60 s make about 0.983 s, just short of the second. The 120 frames at time scale
  // 0 must add nothing to that.
  Frames(59);
  EXPECT_EQ(r->log.size(), 1u);
  rt.GetClock().SetTimeScale(0);
  Frames(120);
  EXPECT_EQ(r->log.size(), 1u);
  rt.GetClock().SetTimeScale(1);
  Frames(1);  // the 60th frame of 1/60 s completes the second
  EXPECT_EQ(r->log.back(), "done");
}

TEST_F(SequenceTest, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
  r->StartSequence(r->Until());
  Frames(3);
  EXPECT_TRUE(r->log.empty());
  r->flag = true;
  Frames(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"flag"}));
}

TEST_F(SequenceTest, StopsByHandleByComponentByDeactivationAndByDestruction) {
  struct Case {
    const char* how;
    std::function<void(SequenceTest&, SequenceHandle)> stop;
  };
  std::vector<Case> cases = {
      {"handle", [](SequenceTest& t, SequenceHandle c) { t.r->StopSequence(c); }},
      {"component", [](SequenceTest& t, SequenceHandle) { t.r->StopAllSequences(); }},
      {"deactivation", [](SequenceTest& t, SequenceHandle) { t.obj->SetActive(false); }},
      {"destruction", [](SequenceTest& t, SequenceHandle) { t.scene->Destroy(*t.obj); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.how);
    // Each case gets a fresh scene, since the previous one may have destroyed the object. The
    // fixture's pointers must follow, because the stop functions use them.
    rt.NewScene("again");
    scene = rt.GetScene();
    obj = &scene->CreateGameObject("runner");
    r = obj->AddComponent<Runner>();
    SequenceHandle h = r->StartSequence(r->Forever());
    Frames(2);
    // One step at the start and one in each of the two frames.
    EXPECT_EQ(r->counter, 3);
    // The conversion to std::string compares the text; two character pointers would be compared by
    // address.
    bool destroyed = std::string(c.how) == "destruction";
    Ref<GameObject> handle(obj);
    c.stop(*this, h);
    Frames(1);  // destruction takes effect at the end of this frame
    EXPECT_EQ(!handle, destroyed);
    // After destruction the raw component pointer must not be read, so the counter is checked only
    // for the other three cases.
    if (!destroyed) {
      int before = r->counter;
      Frames(3);
      EXPECT_EQ(r->counter, before);
    }
    EXPECT_EQ(scene->Sequences().RunningCount(), 0u);
  }
}

TEST_F(SequenceTest, DeactivationStopsSequencesOfDescendantsToo) {
  auto& child = scene->CreateGameObject("child", &obj->GetTransform());
  auto* cr = child.AddComponent<Runner>();
  cr->StartSequence(cr->Forever());
  obj->SetActive(false);
  EXPECT_EQ(scene->Sequences().RunningCount(), 0u);
  obj->SetActive(true);
  Frames(2);
  // The single count is the step made by StartSequence; the two frames after reactivation add
  // none.
  EXPECT_EQ(cr->counter, 1) << "a stopped sequence does not come back with the object";
}

TEST_F(SequenceTest, ASequenceStoppedFromInsideItselfFinishesItsStepAndNeverResumes) {
  r->StartSequence(r->StopSelf());
  Frames(3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"before", "same step goes on"}));
  EXPECT_EQ(scene->Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, ASequenceCanStopAnotherOfTheSameComponent) {
  r->other = r->StartSequence(r->Forever());
  r->StartSequence(r->StopOther());
  Frames(1);
  // Read after the frame with the stop, so it does not matter whether the other sequence still got
  // its step in that frame.
  int at = r->counter;
  Frames(3);
  EXPECT_EQ(r->counter, at);
  EXPECT_EQ(r->log.back(), "stopped other");
}

// The new sequence is added while the scene is stepping the old one. Its "a" runs at once within
// frame 1, and "b" has to wait for frame 2.
TEST_F(SequenceTest, ASequenceStartedInsideAnotherDoesNotRunTwiceInOneFrame) {
  struct Starter : Component {
    Runner* target;
    TimedSequence Go() {
      co_await NextFrame();
      target->StartSequence(target->Frames3());
    }
  };
  auto* s = obj->AddComponent<Starter>();
  s->target = r;
  s->StartSequence(s->Go());
  Frames(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"a"}));
  Frames(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SequenceTest, AnExceptionEndsTheSequenceWithALogLine) {
  r->StartSequence(r->Throws());
  Frames(2);
  EXPECT_EQ(scene->Sequences().RunningCount(), 0u);
  EXPECT_TRUE(rt.GetLog().Contains("bad step"));
}

TEST_F(SequenceTest, StartSequenceOnAnInactiveObjectStartsNothing) {
  obj->SetActive(false);
  // The returned handle tests as false, and the counter of 0 shows that not even the first step
  // ran.
  EXPECT_FALSE(r->StartSequence(r->Forever()));
  EXPECT_EQ(r->counter, 0);
}

}  // namespace
