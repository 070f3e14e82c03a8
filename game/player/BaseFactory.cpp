// Factory base: the shared reset and the message for an unset template.
#include "game/player/BaseFactory.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace game {

void BaseFactory::DestroyCreated(std::vector<engine::Ref<engine::GameObject>>& created) {
  for (auto& object : created)
    if (object) GetScene().Destroy(*object);
  created.clear();
}

void BaseFactory::ReportMissingTemplate(const char* factory, const char* field) {
  GetRuntime().GetLog().Write(std::string(factory) + " on '" + GetGameObject().GetName() + "': no template set in " +
                              field + "; nothing spawned");
}

}  // namespace game
