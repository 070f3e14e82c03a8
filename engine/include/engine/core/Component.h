// Component: the base of every behaviour attached to a game object. Life cycle, in order:
//   Awake      once, when the object is first active (at scene load, at first activation,
//              or at once inside Instantiate / AddComponent)
//   OnEnable   after Awake and whenever the component becomes active again
//   Start      once, before the component's first Update, in the start phase of a frame;
//              all pending starts run sorted by class execution order, then creation order
//   Update, LateUpdate           every frame while active and enabled
//   OnCollisionEnter, OnTriggerEnter   in the physics phase, once per new contact pair
//   OnDisable  when deactivated or destroyed;  OnDestroy  once, when destroyed
// Deactivating the object stops every timed sequence of its components (see TimedSequence.h).
#pragma once

#include <type_traits>

#include <cstdint>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TimedSequence.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Runtime;
class Clock;
class Collider;
struct Collision;
struct ComponentInfo;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  // The editable fields of this class; overrides call the parent's first.
  virtual void Fields(FieldVisitor&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  // Whether OnTriggerEnter may act on a report about `other`. A trigger pair is only worked out
  // while some component its report would go to hears it, so a component with a trigger hook
  // says here what it listens for (registering or adding a class that has the hook and not this
  // does not compile: see kSaysWhatItHears).
  virtual bool HearsTrigger(const Collider& /*other*/) const { return false; }

  GameObject& GetGameObject() const { return *mGameObject; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  Runtime& GetRuntime() const;
  const Clock& GetClock() const;
  float DeltaTime() const;  // this frame's game time step, 0 while the time scale is 0

  bool IsEnabled() const { return mEnabled; }
  void SetEnabled(bool enabled);
  // Active in the hierarchy and enabled: the component gets updates.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  SequenceHandle StartSequence(TimedSequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();

  const ComponentInfo* GetInfo() const { return mInfo; }
  int ExecutionOrder() const;

 protected:
  // Hooks for engine components that must react to the enabled flag (colliders, sources).
  virtual void OnEnabledChanged() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* mGameObject = nullptr;
  const ComponentInfo* mInfo = nullptr;
  std::uint64_t mSequence = 0;  // creation order within the scene
  std::size_t mUpdateIndex = static_cast<std::size_t>(-1);
  std::size_t mLateIndex = static_cast<std::size_t>(-1);
  std::size_t mPendingIndex = static_cast<std::size_t>(-1);
  bool mEnabled = true;
  bool mAwoken = false;
  bool mStarted = false;
  bool mStartQueued = false;
  bool mEnabledCalled = false;  // OnEnable delivered, OnDisable owed
  bool mDestroyed = false;
};

// A class that declares a trigger hook also says what it hears: without HearsTrigger it would be told
// only of pairs other components hear, and would miss the rest without a word.
template <class T>
inline constexpr bool kSaysWhatItHears =
    std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
    !std::is_same_v<decltype(&T::HearsTrigger), bool (Component::*)(const Collider&) const>;

}  // namespace engine
