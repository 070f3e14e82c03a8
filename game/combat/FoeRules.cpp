// The table's row for a live foe: the runtime's registry names the component's class.
#include "game/combat/FoeRules.h"

#include <string_view>
#include <typeindex>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "game/combat/BaseAi.h"
#include "game/combat/MeleeSingularAi.h"

namespace game {

const FoeRules& RulesOf(const engine::Component& foe) {
  const engine::ComponentInfo* info = foe.GetRuntime().Registry().Find(std::type_index(typeid(foe)));
  return FoeRulesOf(info ? std::string_view(info->name) : std::string_view(),
                    dynamic_cast<const BaseAi*>(&foe) != nullptr);
}

eElementType OwnElementOf(const engine::Component& foe) {
  const auto* singular = dynamic_cast<const MeleeSingularAi*>(&foe);
  return singular ? singular->ElementType : eElementType::NONE;
}

}  // namespace game
