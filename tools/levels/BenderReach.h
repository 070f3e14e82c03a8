// Whether every bender of a table can hurt the player: its cast, as the base scene's element
// factory makes it for an enemy, must carry from where the bender stands to the player's hit
// volume. Reads the templates it needs through the caller.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "LevelTable.h"

namespace levels {

// The text of the template `name`, or nothing when it cannot be read.
using TemplateReader = std::function<std::optional<std::string>(const std::string& name)>;

// How far an element cast by a bender carries, measured from the bender's own position, and
// the template that makes it; `thrown` when it flies until it lands or breaks.
struct CastReach {
  std::string prefab;
  float reach = 0;
  bool thrown = false;
};

// Measures the bender's cast of `element` from the base scene (its element factory and player
// template) and the templates; throws TableError naming `baseFile` or the template at fault.
CastReach MeasureCastReach(Element element, const std::string& baseText, const std::string& baseFile,
                           const TemplateReader& read);

// Refuses the first bender that stands farther from the player than its cast carries.
void CheckBenderReach(const LevelTable& table, const std::string& baseText, const std::string& baseFile,
                      const TemplateReader& read);

}  // namespace levels
