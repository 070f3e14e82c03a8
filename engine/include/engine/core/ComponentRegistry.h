// The component classes a runtime knows by name: how to make one, its execution order for the
// start and creation hooks, and the named methods scene files may bind events to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Component;
class Transform;

// A method scene files may bind an event to, called on a component of the class that named it.
// Plain member pointers rather than wrapped callables: every wrapped lambda is a class of its own
// with a table of functions and a type name, which the browser would download once per method.
using ComponentMethod = void (Component::*)();
using ComponentIntMethod = void (Component::*)(int);

template <class T>
std::unique_ptr<Component> MakeComponent() {
  return std::unique_ptr<Component>(new T());
}

struct ComponentInfo {
  std::string name;
  std::type_index type = typeid(void);
  // Lower runs first; classes of equal order run in scene (creation) order.
  int executionOrder = 0;
  // Whether the class (or a parent below Component) overrides the per-frame hooks; classes that
  // do not are left out of the frame's update walks. Unknown classes count as overriding.
  bool hasUpdate = true;
  bool hasLateUpdate = true;
  // Every object has exactly one, made with it; it has none of the hooks the others get.
  bool isTransform = false;
  std::unique_ptr<Component> (*create)() = nullptr;  // none for abstract classes
  std::unordered_map<std::string, ComponentMethod> methods;
  std::unordered_map<std::string, ComponentIntMethod> intMethods;

  // Whether this class is a T (derives from it): worked out with a cast on the first ask for each
  // T and read back after, since the hierarchy walks at start-up ask it of thousands of objects.
  // `c` is a component of exactly this class.
  template <class T>
  bool IsA(const Component& c) const {
    const std::type_info* wanted = &typeid(T);
    for (const auto& [type, is] : mIsA)
      if (type == wanted) return is;
    const bool is = dynamic_cast<const T*>(&c) != nullptr;
    mIsA.emplace_back(wanted, is);
    return is;
  }

 private:
  mutable std::vector<std::pair<const std::type_info*, bool>> mIsA;
};

template <class T>
class ComponentInfoBuilder {
 public:
  explicit ComponentInfoBuilder(ComponentInfo& info) : mInfo(info) {}
  ComponentInfoBuilder& Order(int executionOrder) {
    mInfo.executionOrder = executionOrder;
    return *this;
  }
  // Lets scene files bind an event (a button's click, a rect's press) to this method.
  ComponentInfoBuilder& Method(std::string name, void (T::*fn)()) {
    mInfo.methods[std::move(name)] = static_cast<ComponentMethod>(fn);
    return *this;
  }
  ComponentInfoBuilder& Method(std::string name, void (T::*fn)(int)) {
    mInfo.intMethods[std::move(name)] = static_cast<ComponentIntMethod>(fn);
    return *this;
  }

 private:
  ComponentInfo& mInfo;
};

class ComponentRegistry {
 public:
  template <class T>
  ComponentInfoBuilder<T> Add(std::string name, int executionOrder = 0) {
    static_assert(kSaysWhatItHears<T>, "a class with OnTriggerEnter says in HearsTrigger what it hears");
    auto info = std::make_unique<ComponentInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->executionOrder = executionOrder;
    info->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    info->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    info->isTransform = std::is_same_v<T, Transform>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) info->create = &MakeComponent<T>;
    ComponentInfo& ref = *info;
    Insert(std::move(info));
    return ComponentInfoBuilder<T>(ref);
  }

  const ComponentInfo* Find(std::string_view name) const;
  const ComponentInfo* Find(std::type_index type) const;
  // The info of a class, made up on the spot (order 0, no name in files) when not registered.
  const ComponentInfo& Lookup(std::type_index type);
  std::vector<std::string> Names() const;

 private:
  void Insert(std::unique_ptr<ComponentInfo> info);

  std::vector<std::unique_ptr<ComponentInfo>> mInfos;
  std::unordered_map<std::string, ComponentInfo*> mByName;
  std::unordered_map<std::type_index, ComponentInfo*> mByType;
};

}  // namespace engine
