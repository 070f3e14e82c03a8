// The one way every front end starts the game: the folders picked from the options, the real
// services built, the log echoed, the modules registered, --level written, the scene loaded.
// Leans on Options (AssetsFolder), Modules and LogEcho.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Options.h"
#include "engine/core/Runtime.h"

namespace app {

// What a front end adds to the start: its hardware and how the saved level is treated.
struct BootSetup {
  // Sees every log line after the echo (the bot games read their verdicts there); empty: none.
  std::function<void(const std::string&)> alsoLog;
  // Vibration and haptics of the platform; empty: the services' own.
  std::unique_ptr<engine::DeviceFeedback> device;
  // The window's drawable pixels, given to the game's screen before the scene is laid out;
  // empty: no window (the screen keeps its default size).
  std::optional<std::pair<int, int>> screen;
  // --level plays that level for this run only, over the saved game, instead of being saved
  // (the page's address: a shared link never rewrites the player's progress).
  bool levelForThisRunOnly = false;
};

// A runtime with its scene loaded.
struct BootedGame {
  std::unique_ptr<engine::Runtime> runtime;
  std::filesystem::path assets;  // scenes/, prefabs/, Resources/, fonts/
  std::filesystem::path data;    // preferences, level events, recorded templates
  // The saved game itself: the preferences, or the store under this run's level.
  const engine::Preferences* savedGame = nullptr;
};

// --data-dir, or the platform's data folder.
std::filesystem::path DataFolderFor(const Options& options);

// Boots the game as above. Returns nothing, with `error` set to "<file>: <place>: <what was
// wrong>", when the scene cannot be loaded.
std::optional<BootedGame> BootGame(const Options& options, BootSetup setup, std::string& error);

// Prints a start that failed as the runner's other errors ("sigilcast: <error>") and returns
// the exit code for it.
int BootFailed(const std::string& error);

}  // namespace app
