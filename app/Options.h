// Command-line options of the sigilcast executable, parsed once in main. Every option is one row
// of OptionTable(): it parses, prints --help and is what the README's table and the fuzz
// dictionary are checked against.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

// What a command line asks main to run.
enum class Mode {
  Window,      // the game in a window; where none opens, the bot plays headless instead
  Pictures,    // --screenshot or --bench-frames: a window that must open, the bot or --stroke files at the controls
  Headless,    // --headless: the scene steps its frames and the run's figures are printed
  BotGame,     // --autoplay or --lose: bot games, headless
  Soak,        // --soak: the long bot game that checks nothing piles up
  GestureLab,  // --gesture-lab: the gesture test screen in a window
  Record,      // --record NAME: the game in a window, every stroke kept as a template
  Classify,    // --classify FILE...: stroke files replayed through the draw surface, no window
  Help,        // --help: the usage text
};

struct Options {
  bool headless = false;
  bool help = false;
  bool log = false;  // echo the game's debug log to stdout
  std::string scene = "Sample";
  bool sceneGiven = false;              // --scene was on the command line
  std::optional<std::uint64_t> frames;  // frames to run (headless default 600; a window runs until closed)
  std::uint64_t seed = 1;
  std::filesystem::path dataDir;    // empty: the platform's data folder
  std::filesystem::path assetsDir;  // empty: the assets/ folder of the source tree

  // --- bot games (headless)
  bool autoplay = false;     // the bot plays
  bool lose = false;         // the bot taps through the menus and never draws
  bool casual = false;       // --skill casual: the bot plays like a casual person
  std::optional<int> level;  // saved level (0-based) to start from
  std::uint64_t runs = 1;    // runs to play
  bool coverage = false;     // bot games: measure how often the fought enemy is hidden
  bool soak = false;         // long bot game mixing losses, restarts and reloads; checks for leaks

  // --- the window
  bool fullscreen = false;
  int width = 540, height = 960;             // window size in screen units (portrait)
  std::filesystem::path screenshot;          // write the last frame as a PNG here
  std::optional<std::uint64_t> benchFrames;  // time this many frames and print the figures
  struct StrokeAt {
    std::filesystem::path file;  // a stroke file (the template format)
    std::uint64_t frame = 0;     // the frame its first point is drawn in
  };
  std::vector<StrokeAt> strokes;  // --stroke FILE@FRAME: drawn on the draw area, for pictures
  bool strokesFlipY = false;      // --stroke-flip-y: the files' y grows downwards

  // --- gesture tools (the window)
  bool gestureLab = false;  // the gesture test screen on its own scene
  std::string record;       // non-empty: save every stroke as a template of this name

  // --- what to run
  Mode mode = Mode::Window;
  std::vector<std::string> classifyArgs;  // --classify: every other argument, in order
};

// What an option's value goes into.
namespace option {
// A switch: no value, sets the field.
struct Switch {
  bool Options::*field;
};
// A whole number from `min` to `max`; the refusal says the range.
struct Number {
  std::variant<std::uint64_t Options::*, std::optional<std::uint64_t> Options::*, std::optional<int> Options::*> field;
  std::uint64_t min = 0, max = std::numeric_limits<std::uint64_t>::max();
};
// Text kept as given, when `valid` (if any) takes it; else the refusal.
struct Text {
  std::variant<std::string Options::*, std::filesystem::path Options::*> field;
  bool (*valid)(const std::string&) = nullptr;
  std::string_view refusal;  // after the option's name; "{}" stands for the value
};
// A value with a shape of its own (a size, a choice, a file at a frame), read by `read`.
struct Read {
  bool (*read)(const std::string&, Options&);
  std::string_view refusal;  // as Text's
};
// Takes every other argument on the line as its own, wherever it stands, and sets the mode.
struct Rest {
  std::vector<std::string> Options::*field;
  Mode mode;
};
}  // namespace option

struct OptionSpec {
  std::string_view name;      // "--frames"
  std::string_view alias;     // another spelling ("-h"), or empty
  std::string_view argument;  // as --help and the README show it ("N"); empty for a switch
  std::string_view needs;     // a missing value: "<name> needs <needs>"
  std::variant<option::Switch, option::Number, option::Text, option::Read, option::Rest> target;
  std::string_view help;  // one paragraph; --help wraps it
};

// Every option, in the order --help lists them.
std::span<const OptionSpec> OptionTable();

// Parses argv; on a bad argument returns nullopt and sets `error`. The options say what to run in `mode`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// The --help text: the table, wrapped to 80 columns.
std::string UsageText();

// --assets, or the assets/ folder of the source tree.
std::filesystem::path AssetsFolder(const Options& options);
// The game's own scene: Main once it is in `assetsDir`/scenes, the bot's demo scene before.
std::string GameSceneName(const std::filesystem::path& assetsDir);
// A headless bot game (autoplay unless --lose) on the game's scene unless --scene was given:
// what --autoplay and --lose run, and the fall-back when no window opens.
Options AsBotGame(Options options);

}  // namespace app
