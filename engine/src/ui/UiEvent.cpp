// Event bindings by method name: the load-time check through the reference pass of the scene
// loader, and the calls themselves, each guarded so one failing handler spares the others.
#include "engine/ui/UiEvent.h"

#include <climits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

constexpr int kNoArgument = INT_MIN;

// The target field of a binding: it takes only an object that has the bound method, so the
// loader reports a bad method name at the field, as it does a missing component.
class MethodTargetSlot final : public RefSlot {
 public:
  MethodTargetSlot(Ref<GameObject>& target, const std::string& method, bool takesInt)
      : mTarget(target), mMethod(method), mTakesInt(takesInt) {
    mWhat = "method \"" + method + "\"" + (takesInt ? " taking an int" : "");
  }
  bool Assign(GameObject* target) override {
    if (!target) {
      mTarget = nullptr;
      return true;
    }
    if (!FindBoundMethod(*target, mMethod, mTakesInt)) return false;
    mTarget = target;
    return true;
  }
  const char* TypeName() const override { return mWhat.c_str(); }
  void Clear() override { mTarget = nullptr; }

 private:
  Ref<GameObject>& mTarget;
  const std::string& mMethod;
  bool mTakesInt;
  std::string mWhat;
};

std::string Where(const Component& source, std::string_view field) {
  std::string type = source.GetInfo() ? source.GetInfo()->name : "Component";
  return type + " on '" + source.GetGameObject().GetName() + "': " + std::string(field);
}

std::string Describe(const Component& source, std::string_view field, std::size_t index) {
  return Where(source, field) + "[" + std::to_string(index) + "]";
}

}  // namespace

void EventBinding::Fields(FieldVisitor& v) {
  v("method", method);
  int arg = argument.value_or(kNoArgument);
  v("argument", arg);
  if (arg != kNoArgument) argument = arg;
  // Last: on the reference pass the method name is already read.
  MethodTargetSlot slot(target, method, argument.has_value());
  v.ObjectRef("target", slot);
}

BoundMethod FindBoundMethod(GameObject& object, std::string_view name, bool takesInt) {
  const std::string key(name);
  for (const auto& c : object.Components()) {
    const ComponentInfo* info = c->GetInfo();
    if (!info) continue;
    if (takesInt) {
      if (auto it = info->intMethods.find(key); it != info->intMethods.end()) return {c.get(), nullptr, &it->second};
    } else if (auto it = info->methods.find(key); it != info->methods.end()) {
      return {c.get(), &it->second, nullptr};
    }
  }
  return {};
}

int UiEvent::AddListener(std::function<void()> listener) {
  mListeners.push_back({mNextId, std::move(listener)});
  return mNextId++;
}

void UiEvent::RemoveListener(int id) {
  std::erase_if(mListeners, [id](const Listener& l) { return l.id == id; });
}

void UiEvent::Invoke(Component& source, std::string_view field) {
  Scene& scene = source.GetScene();
  Log& log = scene.GetRuntime().GetLog();
  // Handlers may add listeners, change bindings or destroy things: work on copies.
  const std::vector<EventBinding> calls = bindings;
  const std::vector<Listener> listeners = mListeners;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const EventBinding& b = calls[i];
    GameObject* target = b.target.Get();
    if (!target) {
      log.Write(Describe(source, field, i) + ": the target object is gone");
      continue;
    }
    BoundMethod m = FindBoundMethod(*target, b.method, b.argument.has_value());
    if (!m) {
      log.Write(Describe(source, field, i) + ": '" + target->GetName() + "' has no method " + b.method);
      continue;
    }
    Ref<Component> holder(m.component);
    try {
      if (m.intCall)
        (m.component->*(*m.intCall))(*b.argument);
      else
        (m.component->*(*m.call))();
    } catch (const std::exception& e) {
      if (holder) scene.ReportHookError(*holder, b.method.c_str(), e.what());
    }
  }
  for (const Listener& l : listeners) {
    try {
      l.call();
    } catch (const std::exception& e) {
      log.Write(Where(source, field) + ": a listener threw: " + e.what());
    }
  }
}

bool UiEvent::Check(Component& source, std::string_view field) const {
  bool ok = true;
  Log& log = source.GetRuntime().GetLog();
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const EventBinding& b = bindings[i];
    if (!b.target) {
      log.Write(Describe(source, field, i) + ": no target object");
      ok = false;
    } else if (!FindBoundMethod(*b.target.Get(), b.method, b.argument.has_value())) {
      log.Write(Describe(source, field, i) + ": '" + b.target->GetName() + "' has no method " + b.method);
      ok = false;
    }
  }
  return ok;
}

}  // namespace engine
