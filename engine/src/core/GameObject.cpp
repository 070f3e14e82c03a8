// Game objects: components, activation and its hooks.
#include "engine/core/GameObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"

namespace engine {

// An object owns its components and passes activity down the tree. Attach links a component to its
// object, registers it with the scene and wakes it if the object is live. SetActive changes the
// object's own flag, and RefreshActiveInHierarchy combines it with the parent's state, runs the
// hooks and then visits the children.
GameObject::GameObject(Scene& scene, std::string name) : mScene(&scene) { SetName(std::move(name)); }

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) { mLayer = layer; }

Component& GameObject::AddComponent(const ComponentInfo& info) {
  if (!info.create) throw std::logic_error("component class " + info.name + " cannot be created by name");
  return Attach(info.create(), info);
}

Component& GameObject::Attach(std::unique_ptr<Component> c, const ComponentInfo& info) {
  Component& ref = *c;
  // Both pointers must be set before Register, which reads mInfo to choose the update lists, and
  // before any hook runs.
  ref.mGameObject = this;
  ref.mInfo = &info;
  mComponents.push_back(std::move(c));
  if (info.isTransform && !mTransform) mTransform = static_cast<Transform*>(&ref);
  mScene->Register(ref);
  if (!mScene->IsLoading() && mActiveInHierarchy && !info.isTransform) mScene->Awaken(ref);
  return ref;
}

void GameObject::SetActive(bool active) {
  if (mActiveSelf == active) return;
  mActiveSelf = active;
  Transform* parent = mTransform->GetParent();
  RefreshActiveInHierarchy(parent ? parent->GetGameObject().IsActiveInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  bool now = parentActive && mActiveSelf;
  // An unchanged result ends the walk: under an inactive parent, SetActive(true) only records the
  // flag and no hook runs.
  if (now == mActiveInHierarchy) return;
  mActiveInHierarchy = now;
  Scene& scene = *mScene;
  if (!scene.IsLoading()) {
    // Hooks may add components or change activity again; walk by index and re-check.
    for (std::size_t i = 0; i < mComponents.size() && mActiveInHierarchy == now; ++i) {
      Component& c = *mComponents[i];
      if (c.mInfo->isTransform) continue;
      if (now) {
        scene.Awaken(c);
      } else {
        if (c.mEnabledCalled) {
          c.mEnabledCalled = false;
          try {
            c.OnDisable();
          } catch (const std::exception& e) {
            scene.ReportHookError(c, "OnDisable", e.what());
          }
        }
        // Outside the check above, so sequences also stop on a component whose OnEnable was never
        // called.
        scene.Sequences().StopAll(c);
      }
    }
  }
  if (mActiveInHierarchy != now) return;  // a hook changed it; that call refreshed the children
  std::vector<Transform*> children = mTransform->Children();
  for (Transform* child : children) child->GetGameObject().RefreshActiveInHierarchy(now);
}

}  // namespace engine
