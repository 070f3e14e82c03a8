// The difficulty curve as a picture: win rate per level as bars (bosses and tutorials in their
// own colours, the 60% floor and the 95% mark as lines) and the mean time as a line.
#pragma once

#include <string>
#include <vector>

#include "headless/CurveRunner.h"

namespace app {

// Writes the PNG; false with `error` set when the file cannot be written.
bool WriteCurvePlot(const std::vector<LevelCurve>& levels, const std::string& file, std::string& error);

}  // namespace app
