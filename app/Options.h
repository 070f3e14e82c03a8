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
  std::optional<std::uint64_t> frames;  // headless: frames to run (default: until quit or 600)
  std::uint64_t seed = 1;
  std::filesystem::path dataDir;        // empty: the platform's data folder
  std::filesystem::path assetsDir;      // empty: the assets/ folder of the source tree
};

// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace app
