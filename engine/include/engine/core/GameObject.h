// GameObject: a named, tagged, layered node of the scene with a transform and components.
// Objects belong to their scene; hold Ref<GameObject> (or Ref<T> to a component) elsewhere.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  Transform& GetTransform() const { return *mTransform; }
  Scene& GetScene() const { return *mScene; }

  const std::string& GetTag() const { return mTag; }
  void SetTag(std::string tag) { mTag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return mTag == tag; }
  int GetLayer() const { return mLayer; }
  void SetLayer(int layer);

  bool IsActiveSelf() const { return mActiveSelf; }
  bool IsActiveInHierarchy() const { return mActiveInHierarchy; }
  // Deactivating stops updates and every timed sequence of components here and below.
  void SetActive(bool active);
  // Marked by Destroy; the object goes at the end of the frame (or after its delay).
  bool IsMarkedForDestroy() const { return mMarkedForDestroy; }

  template <class T>
  T* AddComponent();
  Component& AddComponent(const struct ComponentInfo& info);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Self first, then descendants depth first in hierarchy order. Inactive objects (and what
  // lies under them) are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Self first, then each parent up to the root; inactive objects included.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

 private:
  friend class Scene;
  friend class Transform;

  GameObject(Scene& scene, std::string name);
  Component& Attach(std::unique_ptr<Component> c, const struct ComponentInfo& info);
  void RefreshActiveInHierarchy(bool parentActive);

  template <class T, class F>
  bool VisitDepthFirst(bool includeInactive, F&& f) const;
  // The component as a T, or null: its class answers once for every component of that class.
  template <class T>
  static T* As(Component& c);

  Scene* mScene;
  Transform* mTransform = nullptr;
  std::vector<std::unique_ptr<Component>> mComponents;
  std::string mTag = "Untagged";
  int mLayer = 0;
  bool mActiveSelf = true;
  bool mActiveInHierarchy = true;
  bool mMarkedForDestroy = false;
};

// ---------------------------------------------------------------------------------------------
// Template bodies

template <class T>
T* GameObject::As(Component& c) {
  if constexpr (std::is_base_of_v<Component, T>) {
    const ComponentInfo* info = c.GetInfo();
    if (!info) return dynamic_cast<T*>(&c);
    return info->IsA<T>(c) ? static_cast<T*>(&c) : nullptr;
  } else {  // an interface beside Component: a cross cast
    return dynamic_cast<T*>(&c);
  }
}

template <class T>
T* GameObject::GetComponent() const {
  // Nothing derives from a final class: its exact type says it all, without a walk up the
  // class tree per component (the layout asks every rect's object for its RectTransform).
  if constexpr (std::is_final_v<T>) {
    for (const auto& c : mComponents) {
      Component& component = *c;
      if (typeid(component) == typeid(T)) return static_cast<T*>(&component);
    }
    return nullptr;
  } else {
    for (const auto& c : mComponents)
      if (T* t = As<T>(*c)) return t;
    return nullptr;
  }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : mComponents)
    if (T* t = As<T>(*c)) out.push_back(t);
  return out;
}

template <class T, class F>
bool GameObject::VisitDepthFirst(bool includeInactive, F&& f) const {
  if (!includeInactive && !mActiveInHierarchy) return true;
  for (const auto& c : mComponents)
    if (T* t = As<T>(*c))
      if (!f(t)) return false;
  for (Transform* child : mTransform->Children())
    if (!child->GetGameObject().template VisitDepthFirst<T>(includeInactive, f)) return false;
  return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitDepthFirst<T>(includeInactive, [&](T* t) {
    found = t;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitDepthFirst<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = mTransform; t; t = t->GetParent())
    if (T* c = t->GetGameObject().template GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return mGameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return mGameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return mGameObject->GetComponentInParent<T>();
}

template <class T>
bool detail::RefSlotT<T>::Assign(GameObject* target) {
  if (!target) {
    mRef = nullptr;
    return true;
  }
  if constexpr (std::is_same_v<T, GameObject>) {
    mRef = target;
  } else if constexpr (std::is_same_v<T, Transform>) {
    mRef = &target->GetTransform();
  } else {
    T* c = target->GetComponent<T>();
    if (!c) return false;
    mRef = c;
  }
  return true;
}

template <class T>
const char* detail::RefSlotT<T>::TypeName() const {
  return typeid(T).name();
}

}  // namespace engine

#include "engine/core/Scene.h"

namespace engine {
template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  static_assert(kSaysWhatItHears<T>, "a class with OnTriggerEnter says in HearsTrigger what it hears");
  auto c = std::make_unique<T>();
  T* raw = c.get();
  Attach(std::move(c), mScene->LookupInfo(typeid(T)));
  return raw;
}
}  // namespace engine
