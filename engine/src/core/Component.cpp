// Component conveniences that reach the object, the scene and the runtime.
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// Gives a component short ways to its surroundings and runs its enable hooks. The accessors form a
// chain from object to scene to runtime, so they need the object pointer that GameObject::Attach
// sets. SetEnabled pairs OnEnable with OnDisable through mEnabledCalled, and sequences are handed
// to the scene, which runs them.
Transform& Component::GetTransform() const { return mGameObject->GetTransform(); }
Scene& Component::GetScene() const { return mGameObject->GetScene(); }
Runtime& Component::GetRuntime() const { return GetScene().GetRuntime(); }
const Clock& Component::GetClock() const { return GetRuntime().GetClock(); }
float Component::DeltaTime() const { return GetRuntime().GetClock().DeltaTime(); }
int Component::ExecutionOrder() const { return mInfo ? mInfo->executionOrder : 0; }

bool Component::IsActiveAndEnabled() const { return mEnabled && mGameObject->IsActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (mEnabled == enabled) return;
  mEnabled = enabled;
  OnEnabledChanged();
  // While loading, before Awake or under an inactive object only the flag changes; Scene::Awaken
  // reads it later and calls OnEnable then.
  if (GetScene().IsLoading() || !mAwoken || !mGameObject->IsActiveInHierarchy()) return;
  Scene& scene = GetScene();
  try {
    if (enabled && !mEnabledCalled) {
      // Set before the hook, so a nested call from inside OnEnable does not run it a second time.
      mEnabledCalled = true;
      OnEnable();
      if (!mStarted) scene.QueueStart(*this);
    } else if (!enabled && mEnabledCalled) {
      mEnabledCalled = false;
      OnDisable();
    }
  } catch (const std::exception& e) {
    scene.ReportHookError(*this, enabled ? "OnEnable" : "OnDisable", e.what());
  }
}

SequenceHandle Component::StartSequence(TimedSequence sequence) {
  // An inactive object cannot run sequences: nothing starts (as game engines do it).
  if (!mGameObject->IsActiveInHierarchy() || mDestroyed) {
    GetRuntime().GetLog().Write("StartSequence on inactive object " + mGameObject->GetName() + " ignored");
    return {};
  }
  return GetScene().Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { GetScene().Sequences().Stop(handle); }
void Component::StopAllSequences() { GetScene().Sequences().StopAll(*this); }

}  // namespace engine
