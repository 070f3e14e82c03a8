// The gesture lab: the gesture test screen (draw, T to recognise, S to save a template) in
// the window, its controls drawn with Dear ImGui over the lab's own scene.
// Implements: --gesture-lab.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "Options.h"

namespace app {

// The scene the lab opens, under assets/scenes.
inline constexpr const char* kGestureLabScene = "GestureLab";

// As RunDesktop, on the lab's scene with the screen's controls drawn over each frame.
std::optional<int> RunGestureLab(const Options& options, std::chrono::steady_clock::time_point started,
                                 std::string& whyNot);

}  // namespace app
