// Command-line options of the sigilcast executable, parsed once in main.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  bool log = false;            // echo the game's debug log to stdout
  std::string scene = "Sample";
  bool sceneGiven = false;              // --scene was on the command line
  std::optional<std::uint64_t> frames;  // frames to run (headless default 600; a window runs until closed)
  std::uint64_t seed = 1;
  std::filesystem::path dataDir;        // empty: the platform's data folder
  std::filesystem::path assetsDir;      // empty: the assets/ folder of the source tree

  // --- bot games (headless)
  bool autoplay = false;                // the bot plays
  bool lose = false;                    // the bot taps through the menus and never draws
  bool casual = false;                  // --skill casual: the bot plays like a casual person
  std::optional<int> level;             // saved level (0-based) to start from
  std::uint64_t runs = 1;               // runs to play
  bool coverage = false;                // bot games: measure how often the fought enemy is hidden
  bool soak = false;                    // long bot game mixing losses, restarts and reloads; checks for leaks

  // --- the window
  bool fullscreen = false;
  int width = 540, height = 960;        // window size in screen units (portrait)
  std::filesystem::path screenshot;     // write the last frame as a PNG here
  std::optional<std::uint64_t> benchFrames;  // time this many frames and print the figures
  struct StrokeAt {
    std::filesystem::path file;         // a stroke file (the template format)
    std::uint64_t frame = 0;            // the frame its first point is drawn in
  };
  std::vector<StrokeAt> strokes;        // --stroke FILE@FRAME: drawn on the draw area, for pictures
  bool strokesFlipY = false;            // --stroke-flip-y: the files' y grows downwards

  // --- gesture tools (the window)
  bool gestureLab = false;              // the gesture test screen on its own scene
  std::string record;                   // non-empty: save every stroke as a template of this name
};

// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

// --assets, or the assets/ folder of the source tree.
std::filesystem::path AssetsFolder(const Options& options);
// The game's own scene: Main once it is in `assetsDir`/scenes, the bot's demo scene before.
std::string GameSceneName(const std::filesystem::path& assetsDir);
// A headless bot game (autoplay unless --lose) on the game's scene unless --scene was given:
// what --autoplay and --lose run, and the fall-back when no window opens.
Options AsBotGame(Options options);

}  // namespace app
