// `--classify`: replays recorded strokes through the game's own draw surface and template
// store, without a window, to tune the shipped template set.
#pragma once

#include <string>
#include <vector>

namespace app {

/// Arguments after `--classify`: `--flip-y` (the files' y grows downwards), `--scale K` (K > 0,
/// around the stroke's centre), `--timing` (points reach the draw surface by their recorded times,
/// several or none a frame, not one a frame), `--resources DIR` (templates from DIR/Data/Old/),
/// `--player-data DIR` (the player's kept strokes of that data folder too), in any order; every other argument is a
/// stroke file (the template XML format). Prints `<file>\t<class name>\t<score>\t<element>` per file, then one
/// `<element>\t<count>` line per element. 0 when every file was read, 1 when some could not
/// be (named on stderr), 2 for bad arguments.
/// Stroke files of more than 10,000 points, or whose path on screen (after --scale) runs more than
/// 1,000,000 px, are refused by name (exit 1), so a replay stays short and its trail small.
int RunClassify(const std::vector<std::string>& args);

class StrokeReplay;
/// RunClassify on a replay built already, for many calls with one game (the fuzz target).
int ClassifyFiles(StrokeReplay& replay, const std::vector<std::string>& args);

}  // namespace app
