// UiEvent: what a button's click or a rect's press calls — methods bound by name in scene
// data (resolved through the component registry) and listeners added by code.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;

/// One call of an event, as written in a scene file:
///   "onClick": [ { "target": "<object id>", "method": "OnClick_Start" },
///                { "target": "panels", "method": "Activate", "argument": 2 } ]
/// The method is looked up among the methods the target object's components registered
/// (ComponentRegistry's Method); with an "argument" it must be one that takes an int. The
/// loader checks it when it resolves the target, so an unknown method fails the load with a
/// LoadError naming the field (… .onClick[0].target: object "menu" has no method "…").
/// The method is called even when its component is disabled or its object inactive, as a
/// direct call from code would be.
struct EventBinding {
  Ref<GameObject> target;
  std::string method;
  std::optional<int> argument;

  void Fields(FieldVisitor& v);
};

/// The registered method `name` on one of `object`'s components, first component first;
/// with `takesInt`, among those that take an int. Null `component` when there is none.
struct BoundMethod {
  Component* component = nullptr;
  const ComponentMethod* call = nullptr;
  const ComponentIntMethod* intCall = nullptr;
  explicit operator bool() const { return component != nullptr; }
};
BoundMethod FindBoundMethod(GameObject& object, std::string_view name, bool takesInt);

class UiEvent {
 public:
  /// From scene data; called first, in list order.
  std::vector<EventBinding> bindings;

  /// Called after the bindings, in the order added. The id removes it again.
  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);
  void RemoveAllListeners() { mListeners.clear(); }
  std::size_t ListenerCount() const { return mListeners.size(); }

  /// Calls every binding, then every listener, on the calling thread, before returning.
  /// Listeners added or removed meanwhile take effect from the next call. A binding whose
  /// target is gone, or a call that throws, is written to the log (naming `source` and
  /// `field`) and the others still run.
  void Invoke(Component& source, std::string_view field);
  /// Log lines for bindings that cannot be called now (no target, no such method); true
  /// when every binding can. Components check their events in Awake.
  bool Check(Component& source, std::string_view field) const;

 private:
  struct Listener {
    int id;
    std::function<void()> call;
  };
  std::vector<Listener> mListeners;
  int mNextId = 1;
};

}  // namespace engine
