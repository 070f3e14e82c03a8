// Showing and hiding the parts of a screen that the scene wires in, and one report of the parts
// a scene left unset. Leans on the engine's object handles and the debug log.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

// A part the scene left out is skipped: the screen said so once when it woke.
inline void SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
  if (part) part->SetActive(shown);
}
inline void SetShown(const std::vector<engine::Ref<engine::GameObject>>& parts, std::size_t i, bool shown) {
  if (i < parts.size()) SetShown(parts[i], shown);
}

// One log line naming the class, its object and every field given as unset, e.g.
// "MenuEnd on 'PanelEnd': txtLevel, BtnHome not set in the scene". Nothing when all are set.
void ReportUnset(const engine::Component& component, std::string_view className,
                 std::initializer_list<std::pair<std::string_view, bool>> fieldsAndIsSet);

}  // namespace game
