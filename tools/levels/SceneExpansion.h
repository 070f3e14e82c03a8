// Pours a level table into its base scene: the level catalogue under the object "levels", the
// rewards into the RewardManager and the palettes into the ColorPaletteManager.
#pragma once

#include <string>

#include "LevelTable.h"

namespace levels {

// The scene file's text, written the same way every time so a committed scene can be compared
// byte for byte. Throws TableError naming `baseFile` when the base scene lacks a needed part.
std::string ExpandScene(const LevelTable& table, const std::string& baseText, const std::string& baseFile);

}  // namespace levels
