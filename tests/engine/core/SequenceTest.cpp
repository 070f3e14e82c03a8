// Timed sequences: first step at once, waits in frames, game seconds and predicates, and
// every way a sequence stops, including from inside itself.
#include "CoreFixture.h"

using namespace coretest;
using namespace engine;

namespace {

class Runner : public Component {
 public:
  std::vector<std::string> log;
  int counter = 0;
  bool flag = false;
  Coroutine other;

  Routine Frames3() {
    log.push_back("a");
    co_await NextFrame();
    log.push_back("b");
    co_await NextFrame();
    log.push_back("c");
  }
  Routine Seconds(float s) {
    log.push_back("start");
    co_await WaitForSeconds(s);
    log.push_back("done");
  }
  Routine Until() {
    co_await WaitUntil([this] { return flag; });
    log.push_back("flag");
  }
  Routine Forever() {
    for (;;) {
      ++counter;
      co_await NextFrame();
    }
  }
  Routine StopSelf() {
    log.push_back("before");
    StopAllCoroutines();
    log.push_back("same step goes on");
    co_await NextFrame();
    log.push_back("never");
  }
  Routine StopOther() {
    co_await NextFrame();
    StopCoroutine(other);
    log.push_back("stopped other");
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("bad step");
  }
};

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
  Coroutine c = r->StartCoroutine(r->Frames3());
  EXPECT_EQ(r->log, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(scene->Sequences().IsRunning(c));
  Frames(1);
  EXPECT_EQ(r->log.size(), 2u);
  Frames(1);
  EXPECT_EQ(r->log.size(), 3u);
  EXPECT_FALSE(scene->Sequences().IsRunning(c));
  EXPECT_EQ(scene->Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, WaitForSecondsCountsGameTimeAndFreezesAtTimeScaleZero) {
  r->StartCoroutine(r->Seconds(1.0f));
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
  r->StartCoroutine(r->Until());
  Frames(3);
  EXPECT_TRUE(r->log.empty());
  r->flag = true;
  Frames(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"flag"}));
}

TEST_F(SequenceTest, StopsByHandleByComponentByDeactivationAndByDestruction) {
  struct Case {
    const char* how;
    std::function<void(SequenceTest&, Coroutine)> stop;
  };
  std::vector<Case> cases = {
      {"handle", [](SequenceTest& t, Coroutine c) { t.r->StopCoroutine(c); }},
      {"component", [](SequenceTest& t, Coroutine) { t.r->StopAllCoroutines(); }},
      {"deactivation", [](SequenceTest& t, Coroutine) { t.obj->SetActive(false); }},
      {"destruction", [](SequenceTest& t, Coroutine) { t.scene->Destroy(*t.obj); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.how);
    rt.NewScene("again");
    scene = rt.GetScene();
    obj = &scene->CreateGameObject("runner");
    r = obj->AddComponent<Runner>();
    Coroutine h = r->StartCoroutine(r->Forever());
    Frames(2);
    EXPECT_EQ(r->counter, 3);
    bool destroyed = std::string(c.how) == "destruction";
    Ref<GameObject> handle(obj);
    c.stop(*this, h);
    Frames(1);  // destruction takes effect at the end of this frame
    EXPECT_EQ(!handle, destroyed);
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
  cr->StartCoroutine(cr->Forever());
  obj->SetActive(false);
  EXPECT_EQ(scene->Sequences().RunningCount(), 0u);
  obj->SetActive(true);
  Frames(2);
  EXPECT_EQ(cr->counter, 1) << "a stopped sequence does not come back with the object";
}

TEST_F(SequenceTest, ASequenceStoppedFromInsideItselfFinishesItsStepAndNeverResumes) {
  r->StartCoroutine(r->StopSelf());
  Frames(3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"before", "same step goes on"}));
  EXPECT_EQ(scene->Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, ASequenceCanStopAnotherOfTheSameComponent) {
  r->other = r->StartCoroutine(r->Forever());
  r->StartCoroutine(r->StopOther());
  Frames(1);
  int at = r->counter;
  Frames(3);
  EXPECT_EQ(r->counter, at);
  EXPECT_EQ(r->log.back(), "stopped other");
}

TEST_F(SequenceTest, ASequenceStartedInsideAnotherDoesNotRunTwiceInOneFrame) {
  struct Starter : Component {
    Runner* target;
    Routine Go() {
      co_await NextFrame();
      target->StartCoroutine(target->Frames3());
    }
  };
  auto* s = obj->AddComponent<Starter>();
  s->target = r;
  s->StartCoroutine(s->Go());
  Frames(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"a"}));
  Frames(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SequenceTest, AnExceptionEndsTheSequenceWithALogLine) {
  r->StartCoroutine(r->Throws());
  Frames(2);
  EXPECT_EQ(scene->Sequences().RunningCount(), 0u);
  EXPECT_TRUE(rt.GetLog().Contains("bad step"));
}

TEST_F(SequenceTest, StartCoroutineOnAnInactiveObjectStartsNothing) {
  obj->SetActive(false);
  EXPECT_FALSE(r->StartCoroutine(r->Forever()));
  EXPECT_EQ(r->counter, 0);
}

}  // namespace
