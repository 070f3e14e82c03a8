// The base of the five factories that spawn the short-lived objects of a run and destroy them
// again when the game returns to the menu.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class BaseFactory : public engine::Component {
 public:
  // Destroys what the factory created that still exists.
  virtual void Reset() {}

 protected:
  // Objects that already ended their own life are skipped; the list is emptied.
  void DestroyCreated(std::vector<engine::Ref<engine::GameObject>>& created);
  // The log line for a template the scene left empty; the request spawns nothing.
  void ReportMissingTemplate(const char* factory, const char* field);
};

}  // namespace game
