// The set-up report of the screens' scene references.
#include "game/ui/ScreenParts.h"

#include <string>

#include "engine/core/Runtime.h"

namespace game {

// Joins the names of the unset fields into a single log line, so a screen with several gaps
// reports them together.
void ReportUnset(const engine::Component& component, std::string_view className,
                 std::initializer_list<std::pair<std::string_view, bool>> fieldsAndIsSet) {
  std::string missing;
  for (const auto& [field, isSet] : fieldsAndIsSet) {
    if (isSet) continue;
    // The separator goes in only before a second or later name, so the list has no stray comma.
    if (!missing.empty()) missing += ", ";
    missing += field;
  }
  if (missing.empty()) return;
  component.GetRuntime().GetLog().Write(std::string(className) + " on '" + component.GetGameObject().GetName() +
                                        "': " + missing + " not set in the scene");
}

}  // namespace game
