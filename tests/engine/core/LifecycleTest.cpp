// Creation, start order, activation and destruction of objects and components.
#include <algorithm>

#include "CoreFixture.h"

using namespace coretest;
using namespace engine;

namespace {

// Hands the tag to the constructor of the next probe. AddComponent takes no arguments here and can
// run Awake before it returns, so setting the tag afterwards would leave the first entries without
// a name.
std::string nextTag;
struct Tagged : Probe {
  Tagged() { tag = nextTag; }
};
// Early and Late add nothing to Tagged; they exist as separate types so that each can be
// registered with its own execution order.
struct Early : Tagged {};
struct Late : Tagged {};

class LifecycleTest : public CoreTest {
 protected:
  // The orders are registered and the journal is set before a test adds its first component.
  // Tagged itself is not registered, and its start is expected between -100 and 100.
  LifecycleTest() {
    Probe::nextJournal = &journal;
    rt.Registry().Add<Early>("Early", -100);
    rt.Registry().Add<Late>("Late", 100);
  }
  // Use this instead of calling AddComponent directly for tagged probes, or the new one takes the
  // tag left over from the previous call.
  template <class T>
  T* Add(GameObject& o, std::string tag) {
    nextTag = std::move(tag);
    return o.AddComponent<T>();
  }
  ~LifecycleTest() override {
    // journal is a member of this class, so it is destroyed before the base class part that holds
    // rt. Probes still alive at that point would write OnDestroy into a dead vector.
    rt.NewScene("teardown");  // the probes write their last hooks while the journal lives
    Probe::nextJournal = nullptr;
  }
  std::vector<std::string> journal;
};

TEST_F(LifecycleTest, StartsRunInExecutionOrderThenCreationOrderBeforeFirstUpdate) {
  // Creation order: late, plain, early. Start order must be early, plain, late.
  auto& a = scene->CreateGameObject("a");
  Add<Late>(a, "late");
  Add<Tagged>(a, "plain");
  Add<Early>(scene->CreateGameObject("b"), "early");
  // Drops the Awake and OnEnable entries written while the components were added.
  journal.clear();
  Frames(1);
  std::vector<std::string> starts;
  for (auto& j : journal)
    if (j.ends_with(".Start")) starts.push_back(j);
  EXPECT_EQ(starts, (std::vector<std::string>{"early.Start", "plain.Start", "late.Start"}));
  auto firstUpdate = std::find_if(journal.begin(), journal.end(), [](auto& s) { return s.ends_with(".Update"); });
  auto lastStart = std::find(journal.begin(), journal.end(), "late.Start");
  EXPECT_LT(lastStart, firstUpdate);
}

TEST_F(LifecycleTest, AwakeRunsAtOnceForActiveObjectsAndAtFirstActivationForInactiveOnes) {
  auto& on = scene->CreateGameObject("on");
  Add<Tagged>(on, "on");
  EXPECT_EQ(journal, (std::vector<std::string>{"on.Awake", "on.OnEnable"}));

  auto& parent = scene->CreateGameObject("parent");
  parent.SetActive(false);
  auto& child = scene->CreateGameObject("child", &parent.GetTransform());
  journal.clear();
  // The child is active itself but its parent is not, so adding the component writes nothing, not
  // even Awake.
  Add<Tagged>(child, "child");
  EXPECT_TRUE(journal.empty());
  Frames(2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.Update"), 0);
  parent.SetActive(true);
  // SetActive runs both hooks before it returns, without a frame in between; only Start waits for
  // the next frame.
  EXPECT_EQ(journal[journal.size() - 2], "child.Awake");
  EXPECT_EQ(journal.back(), "child.OnEnable");
  Frames(1);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "child.Start"), journal.end());
}

TEST_F(LifecycleTest, DeactivationStopsUpdatesForTheSubtreeAndReactivationResumesThem) {
  auto& parent = scene->CreateGameObject("p");
  auto& child = scene->CreateGameObject("c", &parent.GetTransform());
  Add<Tagged>(child, "c");
  // This frame gets Start over with, so the exact journal at the end also shows that reactivation
  // does not run Start a second time.
  Frames(1);
  parent.SetActive(false);
  // Deactivating the parent changes only the child's state in the hierarchy; its own flag stays
  // set, which is what lets the parent bring it back.
  EXPECT_FALSE(child.IsActiveInHierarchy());
  EXPECT_TRUE(child.IsActiveSelf());
  EXPECT_EQ(journal.back(), "c.OnDisable");
  journal.clear();
  Frames(3);
  EXPECT_TRUE(journal.empty());
  parent.SetActive(true);
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndHandlesTurnEmpty) {
  auto& o = scene->CreateGameObject("doomed");
  auto& child = scene->CreateGameObject("child", &o.GetTransform());
  Probe* p = Add<Tagged>(child, "c");
  Ref<GameObject> ref(&o);
  Ref<Probe> pref(p);
  Frames(1);
  // Only the parent is destroyed by name. The child and its probe go with it, which pref and the
  // final object count confirm.
  scene->Destroy(o);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(pref);
  EXPECT_EQ(pref.Get(), nullptr);
  // Going through an empty Ref with the arrow throws, while Get on the same Ref quietly returns
  // null.
  EXPECT_THROW(pref->Update(), MissingObjectError);
  EXPECT_EQ(journal.back(), "c.OnDestroy");
  EXPECT_EQ(scene->ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyAfterDelayCountsGameTime) {
  auto& o = scene->CreateGameObject("later");
  Ref<GameObject> ref(&o);
  scene->Destroy(o, 0.5f);
  // 29 frames are about 0.483 s, one frame short of the delay.
  Frames(29);
  EXPECT_TRUE(ref);
  rt.GetClock().SetTimeScale(0);
  Frames(100);
  EXPECT_TRUE(ref) << "a frozen clock must not count toward the delay";
  rt.GetClock().SetTimeScale(1);
  // With the frozen frames left out this makes 31 frames, about 0.517 s, so the delay has passed
  // even if the sum rounds slightly low.
  Frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ChildLookupsIncludeInactiveInDepthFirstOrderOnlyWhenAsked) {
  auto& root = scene->CreateGameObject("root");
  auto& a = scene->CreateGameObject("a", &root.GetTransform());
  auto& a1 = scene->CreateGameObject("a1", &a.GetTransform());
  auto& b = scene->CreateGameObject("b", &root.GetTransform());
  // The components are added in the order a1, b, a, which differs from the expected a, a1, b. The
  // result can therefore only follow the hierarchy.
  Add<Tagged>(a1, "a1");
  Add<Tagged>(b, "b");
  Add<Tagged>(a, "a");
  a.SetActive(false);
  auto all = root.GetComponentsInChildren<Tagged>(true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->tag, "a");
  EXPECT_EQ(all[1]->tag, "a1");
  EXPECT_EQ(all[2]->tag, "b");
  // Deactivating a hides a1 as well, although a1 is active itself, so b alone is left.
  auto active = root.GetComponentsInChildren<Tagged>();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0]->tag, "b");
  // The search begins at the object itself, so a1 finds its own component before the one on its
  // parent, and finds it although it is inactive.
  EXPECT_EQ(a1.GetComponentInParent<Tagged>()->tag, "a1");
}

// A class that listens beside being a component: its Component part does not start the object.
struct Listener {
  virtual ~Listener() = default;
  int heard = 0;
};
// With Listener as the first base, the Component part normally sits at a different address from
// the whole object. A lookup that reused the Component pointer without adjusting it would return a
// wrong address.
struct Hearing : Listener, Tagged {};

TEST_F(LifecycleTest, LookupsByClassFindExactlyTheComponentsOfThatClassOrBelowAskedAgainAndAgain) {
  auto& root = scene->CreateGameObject("root");
  auto& child = scene->CreateGameObject("child", &root.GetTransform());
  Early* early = Add<Early>(root, "early");
  Hearing* hearing = Add<Hearing>(child, "hearing");
  Late* late = Add<Late>(child, "late");
  // Twice each, in both orders of asking: the second answers come from what the first learnt.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(root.GetComponentsInChildren<Tagged>().size(), 3u);
    EXPECT_EQ(root.GetComponentsInChildren<Early>(), std::vector<Early*>{early});
    EXPECT_EQ(root.GetComponentInChildren<Late>(), late);
    // Both components on the child are Tagged; the one added first is returned.
    EXPECT_EQ(child.GetComponent<Tagged>(), hearing);
    EXPECT_EQ(child.GetComponent<Hearing>(), hearing) << "the Hearing starts past its Listener part";
    EXPECT_EQ(child.GetComponents<Probe>().size(), 2u);
    EXPECT_EQ(root.GetComponent<Late>(), nullptr);
    EXPECT_EQ(child.GetComponent<Early>(), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<Listener>(), std::vector<Listener*>{hearing});
    // Two, because each object has a Transform of its own without one being added.
    EXPECT_EQ(root.GetComponentsInChildren<Transform>().size(), 2u);
  }
  // Writing through the pointer that was looked up and reading through the original shows that
  // both reach the same field, not just that they compare equal.
  child.GetComponent<Hearing>()->heard = 7;
  EXPECT_EQ(hearing->heard, 7);
}

// A hook that throws is logged with its class and hook; the frame goes on.
struct Thrower : Component {
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  rt.Registry().Add<Thrower>("Thrower");
  scene->CreateGameObject("t").AddComponent<Thrower>();
  // Created after the throwing object, so its Update entry shows that the exception did not cut
  // the frame short.
  Add<Tagged>(scene->CreateGameObject("p"), "p");
  Frames(1);
  EXPECT_TRUE(rt.GetLog().Contains("Exception in Thrower.Update on 't': boom"));
  EXPECT_NE(std::find(journal.begin(), journal.end(), "p.Update"), journal.end());
}

}  // namespace
