// Scene: owns every game object of one loaded scene and runs the per-scene phases of a frame
// for the runtime (starts, updates, timed sequences, late updates, systems, destruction).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SequenceScheduler.h"

namespace engine {

class Runtime;
class GameObject;
class Transform;
class Component;
class Prefab;
struct ComponentInfo;

// The moments of a frame at which engine systems (physics, animators, UI…) do their work.
enum class FramePhase { Input, Physics, Animation, Effects, BeforeDraw, EndOfFrame };

// A per-scene engine facility: physics world, animator stepping, UI event routing, …
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void OnPhase(FramePhase phase, float deltaTime) = 0;
};

class Scene {
 public:
  Scene(Runtime& runtime, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Runtime& GetRuntime() const { return mRuntime; }
  const std::string& GetName() const { return mName; }

  // A new active object (with only a transform) at the origin, under `parent` if given.
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  // A fresh copy of an object template: at a world pose, under an optional parent (the world
  // pose is kept). Creation hooks of its active components run before this returns.
  GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  // As laid out in the template, local to `parent` (or the world).
  GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  // Takes effect at the end of the frame, or `delay` seconds of game time later.
  void Destroy(GameObject& object, float delay = 0);
  // Now, with every hook; only for tooling and teardown, never from a hook of the object itself.
  void DestroyImmediate(GameObject& object);

  const std::vector<GameObject*>& GetRootObjects() const { return mRoots; }
  // First object named `name` in hierarchy order, active or not.
  GameObject* Find(std::string_view name) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;

  SequenceScheduler& Sequences() { return mSequences; }

  template <class S>
  S& GetSystem();
  template <class S>
  S* FindSystem() const;

  std::size_t ObjectCount() const { return mObjectCount; }
  std::size_t ComponentCount() const { return mComponentCount; }
  // Destructions asked for and not done yet, delayed ones included.
  std::size_t PendingDestroyCount() const { return mPendingDestroy.size(); }

  // Frame phases, in the order Runtime::Step calls them.
  void RunStarts();
  void RunSystems(FramePhase phase, float deltaTime);
  void RunUpdates();
  void RunSequences(std::uint64_t frame, double now);
  void RunLateUpdates();
  void RunDestroys(double now);

  // Used by the scene loader.
  const ComponentInfo& LookupInfo(std::type_index type);
  void BeginLoading() { ++mLoading; }
  // Ends a build; when no outer build is running, runs the creation hooks of what it made.
  void EndLoading(const std::vector<GameObject*>& created);
  void EndLoadingQuietly() { --mLoading; }
  // Creation hooks (Awake, OnEnable) of everything active under `roots`, in execution order
  // and then scene order; their starts are queued for the next start phase.
  void WakeCreated(const std::vector<GameObject*>& roots);
  bool IsLoading() const { return mLoading > 0; }
  // The scene is being destroyed: hooks run for the last time and should start nothing.
  bool IsTearingDown() const { return mTearingDown; }
  // Logs an exception thrown by a hook, naming the component and the hook.
  void ReportHookError(const Component& c, const char* hook, const std::string& what);

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;

  // Builds a template's hierarchy with hooks held back; the caller places it and ends loading.
  GameObject& BuildTemplate(const Prefab& prefab);
  void Register(Component& c);
  void Unregister(Component& c);
  void QueueStart(Component& c);
  void Awaken(Component& c);
  void AddRoot(GameObject& o);
  void RemoveRoot(GameObject& o);
  void DestroyNow(GameObject& o);

  Runtime& mRuntime;
  std::string mName;
  std::vector<GameObject*> mRoots;  // owned; children are owned through their parents
  // Components whose class has an Update / a LateUpdate, in creation order; destroyed entries
  // are nulled, then compacted at the end of the frame.
  std::vector<Component*> mUpdateList;
  std::vector<Component*> mLateList;
  std::vector<Component*> mPendingStart;
  struct PendingDestroy {
    Ref<GameObject> object;
    double at;
  };
  std::vector<PendingDestroy> mPendingDestroy;
  std::vector<Component*> mStartBatch;  // reused so a frame allocates nothing
  SequenceScheduler mSequences;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> mSystems;
  std::uint64_t mNextSequence = 1;
  std::size_t mObjectCount = 0;
  std::size_t mComponentCount = 0;
  // Every object gets one: its class is looked up once, not per object.
  const ComponentInfo* mTransformInfo = nullptr;
  int mLoading = 0;
  bool mTearingDown = false;
  bool mUpdateListDirty = false;
};

template <class S>
S& Scene::GetSystem() {
  if (S* s = FindSystem<S>()) return *s;
  auto sys = std::make_unique<S>(*this);
  S* raw = sys.get();
  mSystems.emplace_back(typeid(S), std::move(sys));
  return *raw;
}

template <class S>
S* Scene::FindSystem() const {
  for (auto& [type, sys] : mSystems)
    if (type == typeid(S)) return static_cast<S*>(sys.get());
  return nullptr;
}

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (GameObject* root : mRoots) {
    auto found = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}
template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (GameObject* root : mRoots)
    if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}
}  // namespace engine
