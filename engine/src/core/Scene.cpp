// The per-scene side of a frame: creation hooks, starts in execution order, updates, timed
// sequences, late updates, systems and end-of-frame destruction.
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLoader.h"

namespace engine {

namespace {
// A scene owns its objects, keeps flat lists of components for the frame loop and runs their
// hooks. New components are registered, then woken, queued for Start, and from then on updated.
// Loading holds the hooks back until a whole tree is built. Destroyed components leave null slots
// in the lists, so running loops keep their indexes; RunDestroys closes the gaps at the end of the
// frame.
constexpr double kTimeSlack = 1e-6;

// Logs a std::exception thrown by a hook and carries on, so one failing component does not stop
// the others. Other thrown types pass through.
template <class F>
void Guarded(Scene& scene, Component& c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    scene.ReportHookError(c, hook, e.what());
  }
}
}  // namespace

Scene::Scene(Runtime& runtime, std::string name) : mRuntime(runtime), mName(std::move(name)) {
  mUpdateList.reserve(1024);
  mLateList.reserve(256);
  mPendingStart.reserve(256);
  mStartBatch.reserve(256);
  // Errors in timed sequences reach the same log as errors in hooks.
  mSequences.SetErrorSink([this](const Component& c, const std::string& what) {
    ReportHookError(const_cast<Component&>(c), "timed sequence", what);
  });
}

Scene::~Scene() {
  std::vector<GameObject*> roots = std::move(mRoots);
  mRoots.clear();
  // Makes RemoveRoot return at once, since the roots are now walked from the local copy.
  mTearingDown = true;
  for (GameObject* r : roots) DestroyNow(*r);
  mSequences.StopEverything();
}

const ComponentInfo& Scene::LookupInfo(std::type_index type) { return mRuntime.Registry().Lookup(type); }

void Scene::ReportHookError(const Component& c, const char* hook, const std::string& what) {
  std::string type = c.GetInfo() ? c.GetInfo()->name : "Component";
  mRuntime.GetLog().Write("Exception in " + type + "." + hook + " on '" + c.GetGameObject().GetName() + "': " + what);
}

// --- creation ---------------------------------------------------------------------------------

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  auto* o = new GameObject(*this, std::move(name));
  ++mObjectCount;
  if (!mTransformInfo) mTransformInfo = &LookupInfo(typeid(Transform));
  o->Attach(std::make_unique<Transform>(), *mTransformInfo);
  if (parent) {
    o->mTransform->mParent = parent;
    parent->AttachChild(o->mTransform);
    // Set directly, without a refresh: the object has only its Transform so far, and transforms
    // have no hooks to run.
    o->mActiveInHierarchy = parent->GetGameObject().IsActiveInHierarchy();
  } else {
    mRoots.push_back(o);
  }
  return *o;
}

// On success the scene is still in loading state, and the caller must end it with EndLoading once
// the root is placed.
GameObject& Scene::BuildTemplate(const Prefab& prefab) {
  if (!prefab.IsValid()) throw MissingObjectError("Instantiate with an empty object template");
  BeginLoading();
  try {
    return SceneLoader::BuildPrefab(*this, *prefab.Asset(), nullptr);
  } catch (...) {
    // Lowers the counter directly, as there is nothing to wake after a failed build.
    --mLoading;
    throw;
  }
}

GameObject& Scene::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  GameObject& root = BuildTemplate(prefab);
  // Placement and parenting happen while loading, so Awake already sees the final position and
  // parent.
  root.GetTransform().SetPositionAndRotation(position, rotation);
  if (parent) root.GetTransform().SetParent(parent, true);
  EndLoading({&root});
  return root;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
  GameObject& root = BuildTemplate(prefab);
  if (parent) root.GetTransform().SetParent(parent, false);
  EndLoading({&root});
  return root;
}

void Scene::EndLoading(const std::vector<GameObject*>& created) {
  // Loads can nest; only the call that brings the counter to zero runs hooks.
  if (--mLoading > 0) return;
  WakeCreated(created);
}

void Scene::WakeCreated(const std::vector<GameObject*>& created) {
  // Creation hooks for everything active that was built, in execution order, then scene order.
  std::vector<Component*> toWake;
  // Filled in reverse, because the stack hands out the last entry first and the objects must come
  // out in scene order.
  std::vector<GameObject*> stack(created.rbegin(), created.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Skips the whole subtree, since the children are only pushed further down.
    if (!o->IsActiveInHierarchy()) continue;
    for (auto& c : o->mComponents)
      if (!c->mInfo->isTransform) toWake.push_back(c.get());
    auto& ch = o->mTransform->Children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
  }
  std::stable_sort(toWake.begin(), toWake.end(), [](Component* a, Component* b) {
    if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
    return a->mSequence < b->mSequence;
  });
  // Held through Ref because an Awake may destroy objects later in the list. Each component gets
  // Awake and OnEnable together before the next one starts.
  std::vector<Ref<Component>> refs(toWake.begin(), toWake.end());
  for (auto& r : refs)
    if (Component* c = r.Get(); c && c->GetGameObject().IsActiveInHierarchy()) Awaken(*c);
}

void Scene::Register(Component& c) {
  c.mSequence = mNextSequence++;
  ++mComponentCount;
  if (c.mInfo && c.mInfo->isTransform) return;  // transforms have no per-frame hooks
  // A component without info is listed too, as nothing says that it lacks the hook.
  if (!c.mInfo || c.mInfo->hasUpdate) {
    c.mUpdateIndex = mUpdateList.size();
    mUpdateList.push_back(&c);
  }
  if (!c.mInfo || c.mInfo->hasLateUpdate) {
    c.mLateIndex = mLateList.size();
    mLateList.push_back(&c);
  }
}

void Scene::Unregister(Component& c) {
  --mComponentCount;
  // The stored index is tested against the list first, because a component without this hook was
  // never listed and its index means nothing.
  if (c.mUpdateIndex < mUpdateList.size() && mUpdateList[c.mUpdateIndex] == &c) {
    mUpdateList[c.mUpdateIndex] = nullptr;
    mUpdateListDirty = true;
  }
  if (c.mLateIndex < mLateList.size() && mLateList[c.mLateIndex] == &c) {
    mLateList[c.mLateIndex] = nullptr;
    mUpdateListDirty = true;
  }
  if (c.mStartQueued && c.mPendingIndex < mPendingStart.size() && mPendingStart[c.mPendingIndex] == &c)
    mPendingStart[c.mPendingIndex] = nullptr;
}

void Scene::Awaken(Component& c) {
  if (c.mDestroyed) return;
  if (!c.mAwoken) {
    // Set before the hook, so an Awake that switches its own object off and on does not run again.
    c.mAwoken = true;
    Guarded(*this, c, "Awake", [&] { c.Awake(); });
  }
  // Checked again because Awake may have deactivated or destroyed the object.
  if (!c.GetGameObject().IsActiveInHierarchy() || c.mDestroyed) return;
  if (c.mEnabled && !c.mEnabledCalled) {
    c.mEnabledCalled = true;
    Guarded(*this, c, "OnEnable", [&] { c.OnEnable(); });
  }
  if (!c.mStarted && c.mEnabled) QueueStart(c);
}

void Scene::QueueStart(Component& c) {
  if (c.mStartQueued || c.mStarted) return;
  c.mStartQueued = true;
  c.mPendingIndex = mPendingStart.size();
  mPendingStart.push_back(&c);
}

void Scene::AddRoot(GameObject& o) { mRoots.push_back(&o); }
void Scene::RemoveRoot(GameObject& o) {
  if (mTearingDown) return;
  mRoots.erase(std::remove(mRoots.begin(), mRoots.end(), &o), mRoots.end());
}

// --- frame phases -----------------------------------------------------------------------------

void Scene::RunStarts() {
  // Starts may create components that queue their own Start; the loop goes on until none are left,
  // so those start in the same frame.
  while (!mPendingStart.empty()) {
    mStartBatch.clear();
    for (Component* c : mPendingStart) {
      if (!c) continue;
      // An inactive component drops out of the queue here and is queued again when it is next
      // enabled.
      c->mStartQueued = false;
      if (!c->mStarted && c->IsActiveAndEnabled()) mStartBatch.push_back(c);
    }
    mPendingStart.clear();
    if (mStartBatch.empty()) return;
    // Lower execution order first, so -100 starts before 0; equal orders keep the order of
    // registration.
    std::stable_sort(mStartBatch.begin(), mStartBatch.end(), [](Component* a, Component* b) {
      if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
      return a->mSequence < b->mSequence;
    });
    for (std::size_t i = 0; i < mStartBatch.size(); ++i) {
      Component* c = mStartBatch[i];
      // A start may destroy or deactivate what comes after it in the batch.
      if (!c || c->mDestroyed || c->mStarted || !c->IsActiveAndEnabled()) continue;
      c->mStarted = true;
      Guarded(*this, *c, "Start", [&] { c->Start(); });
    }
  }
}

void Scene::RunSystems(FramePhase phase, float dt) {
  for (std::size_t i = 0; i < mSystems.size(); ++i) mSystems[i].second->OnPhase(phase, dt);
}

void Scene::RunUpdates() {
  // The count is fixed up front: components added by an Update wait for the next frame, when they
  // have had their Start.
  const std::size_t n = mUpdateList.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = mUpdateList[i];
    if (c && c->mStarted && c->mEnabled && c->mGameObject->mActiveInHierarchy)
      Guarded(*this, *c, "Update", [&] { c->Update(); });
  }
}

void Scene::RunLateUpdates() {
  const std::size_t n = mLateList.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = mLateList[i];
    if (c && c->mStarted && c->mEnabled && c->mGameObject->mActiveInHierarchy)
      Guarded(*this, *c, "LateUpdate", [&] { c->LateUpdate(); });
  }
}

void Scene::RunSequences(std::uint64_t frame, double now) { mSequences.ResumeAll(frame, now); }

// --- destruction ------------------------------------------------------------------------------

void Scene::Destroy(GameObject& object, float delay) {
  if (delay <= 0) {
    // A second request in the same frame is dropped. A delayed request sets no mark, so the object
    // can still be destroyed earlier.
    if (object.mMarkedForDestroy) return;
    object.mMarkedForDestroy = true;
  }
  mPendingDestroy.push_back({Ref<GameObject>(&object), mRuntime.GetClock().Time() + std::max(0.0f, delay)});
}

void Scene::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void Scene::RunDestroys(double now) {
  if (!mPendingDestroy.empty()) {
    // The size is read on each pass, so an object that an OnDestroy hook destroys without delay
    // goes in this same run.
    for (std::size_t i = 0; i < mPendingDestroy.size(); ++i) {
      // The slack absorbs rounding: an entry due at 12 is taken when the clock shows 11.9999995.
      if (mPendingDestroy[i].at > now + kTimeSlack) continue;
      // Copied and cleared first, because hooks may add entries and move the vector's storage.
      Ref<GameObject> obj = mPendingDestroy[i].object;
      mPendingDestroy[i].object = nullptr;
      if (GameObject* o = obj.Get()) DestroyNow(*o);
    }
    mPendingDestroy.erase(std::remove_if(mPendingDestroy.begin(), mPendingDestroy.end(),
                                         [](const PendingDestroy& p) { return !p.object; }),
                          mPendingDestroy.end());
  }
  // Closes the gaps in place and in order, and renews the stored indexes that Unregister depends
  // on. No update loop is running at this point.
  if (mUpdateListDirty) {
    mUpdateListDirty = false;
    std::size_t w = 0;
    for (Component* c : mUpdateList)
      if (c) {
        c->mUpdateIndex = w;
        mUpdateList[w++] = c;
      }
    mUpdateList.resize(w);
    w = 0;
    for (Component* c : mLateList)
      if (c) {
        c->mLateIndex = w;
        mLateList[w++] = c;
      }
    mLateList.resize(w);
  }
  if (!mPendingStart.empty()) {
    std::size_t w = 0;
    for (Component* c : mPendingStart)
      if (c) {
        c->mPendingIndex = w;
        mPendingStart[w++] = c;
      }
    mPendingStart.resize(w);
  }
}

void Scene::DestroyNow(GameObject& root) {
  // Hooks first for the whole subtree (parents before children), then unlink and free.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Marks the whole subtree, so a hook calling Destroy without delay on any of these objects has
    // no effect.
    o->mMarkedForDestroy = true;
    order.push_back(o);
    auto& ch = o->mTransform->Children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
  }
  for (GameObject* o : order) {
    for (std::size_t i = 0; i < o->mComponents.size(); ++i) {
      Component& c = *o->mComponents[i];
      if (c.mDestroyed) continue;
      mSequences.StopAll(c);
      if (c.mEnabledCalled) {
        c.mEnabledCalled = false;
        Guarded(*this, c, "OnDisable", [&] { c.OnDisable(); });
      }
      // A component that never woke gets no OnDestroy.
      if (c.mAwoken) Guarded(*this, c, "OnDestroy", [&] { c.OnDestroy(); });
      mSequences.StopAll(c);  // a hook may have started one
      c.mDestroyed = true;
    }
  }
  // Unlinked only after the hooks, which can therefore still reach the parent.
  Transform& t = root.GetTransform();
  if (t.GetParent())
    t.GetParent()->DetachChild(&t);
  else
    RemoveRoot(root);
  // Backwards, so children are freed before their parents, each one after its components have left
  // the lists.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->mComponents) Unregister(*c);
    --mObjectCount;
    delete o;
  }
}

}  // namespace engine

namespace engine {

// Searches depth first in scene order, a parent before its children, and returns the first match
// or null. Inactive objects are found too.
GameObject* Scene::Find(std::string_view name) const {
  std::vector<GameObject*> stack(mRoots.rbegin(), mRoots.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->GetName() == name) return o;
    auto& ch = o->GetTransform().Children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
  }
  return nullptr;
}

}  // namespace engine
