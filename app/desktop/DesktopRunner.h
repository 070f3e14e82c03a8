// The desktop front end: the game in an SDL window drawn with OpenGL ES 3, with mouse and
// touch input, synthesised sound and controller rumble.
// Implements: the frame loop, --screenshot and --bench-frames.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "Options.h"
#include "desktop/WindowSession.h"

namespace app {

// Runs the game in a window until it is closed (or for --frames frames) and returns the exit
// code. Returns nothing, with the reason in `whyNot`, when no window can be opened here, so
// the caller can run headless instead. `started` is when the process began, for the bench.
// `extension`, when given, joins the run (see WindowExtension).
std::optional<int> RunDesktop(const Options& options, std::chrono::steady_clock::time_point started,
                              std::string& whyNot, WindowExtension* extension = nullptr);

}  // namespace app
