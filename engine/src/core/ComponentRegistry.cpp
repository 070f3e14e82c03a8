// Component classes by name and by type.
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

// Keeps one ComponentInfo per class, reachable by type and, for registered classes, by name.
// Insert serves explicit registration, while Lookup makes a bare entry for a class it has not met.
// Components keep pointers to these entries, so an entry stays at its address once made.
void ComponentRegistry::Insert(std::unique_ptr<ComponentInfo> info) {
  ComponentInfo* raw = info.get();
  // The new data is moved into the old entry, so components already attached see it through their
  // mInfo pointer. A class first met through Lookup gains its name here.
  if (auto it = mByType.find(raw->type); it != mByType.end()) {  // re-registration replaces
    *it->second = std::move(*info);
    mByName[it->second->name] = it->second;
    return;
  }
  mInfos.push_back(std::move(info));
  mByName[raw->name] = raw;
  mByType[raw->type] = raw;
}

const ComponentInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = mByName.find(std::string(name));
  return it == mByName.end() ? nullptr : it->second;
}

const ComponentInfo* ComponentRegistry::Find(std::type_index type) const {
  auto it = mByType.find(type);
  return it == mByType.end() ? nullptr : it->second;
}

const ComponentInfo& ComponentRegistry::Lookup(std::type_index type) {
  if (const ComponentInfo* i = Find(type)) return *i;
  auto info = std::make_unique<ComponentInfo>();
  info->name = type.name();
  info->type = type;
  info->isTransform = type == typeid(Transform);
  ComponentInfo& ref = *info;
  mInfos.push_back(std::move(info));
  mByType[type] = &ref;  // not by name: unregistered classes cannot be named in files
  return ref;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [n, i] : mByName) out.push_back(n);
  return out;
}

}  // namespace engine
