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
  std::optional<std::uint64_t> frames;  // frames to run (headless default 600; a window runs until closed)
  std::uint64_t seed = 1;
  std::filesystem::path dataDir;        // empty: the platform's data folder
  std::filesystem::path assetsDir;      // empty: the assets/ folder of the source tree

  // --- the window
  bool fullscreen = false;
  int width = 540, height = 960;        // window size in screen units (portrait)
  std::filesystem::path screenshot;     // write the last frame as a PNG here
  std::optional<std::uint64_t> benchFrames;  // time this many frames and print the figures
};

// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace app
