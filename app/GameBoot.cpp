// The start of a game, in the order the parts need: the preferences are read while the
// runtime is made (so the echo replays what they said), the screen has its size and the saved
// level its value before the scene is built, since both are read while it loads.
#include "GameBoot.h"

#include <cstdio>

#include "LogEcho.h"
#include "Modules.h"
#include "engine/core/Runtime.h"
#include "engine/services/VisitPreferences.h"
#include "game/flow/CommonSaves.h"

namespace app {

std::filesystem::path DataFolderFor(const Options& o) {
  return o.dataDir.empty() ? engine::DataFolder::DefaultPath("sigilcast") : o.dataDir;
}

std::optional<BootedGame> BootGame(const Options& o, BootSetup setup, std::string& error) {
  BootedGame game;
  game.assets = AssetsFolder(o);
  game.data = DataFolderFor(o);
  game.runtime = std::make_unique<engine::Runtime>(engine::Services::Local(game.data, game.assets / "Resources"),
                                                   engine::RuntimeOptions{game.assets, o.seed});
  engine::Runtime& rt = *game.runtime;
  EchoLog(rt.GetLog(), o.log, std::move(setup.alsoLog));
  engine::Services& services = rt.GetServices();
  if (setup.device) services.device = std::move(setup.device);
  RegisterEverything(rt);

  if (setup.screen) services.screen->SetSize(setup.screen->first, setup.screen->second);
  game.savedGame = services.preferences.get();
  if (o.level && setup.levelForThisRunOnly) {
    auto visit = std::make_unique<engine::VisitPreferences>(
        std::move(services.preferences), std::string(game::CommonSaves::PREF_CURRENT_LEVEL), *o.level);
    game.savedGame = &visit->Store();
    services.preferences = std::move(visit);
  } else if (o.level) {
    services.preferences->SetInt(game::CommonSaves::PREF_CURRENT_LEVEL, *o.level);
  }
  try {
    rt.LoadScene(o.scene);
  } catch (const engine::LoadError& e) {
    error = e.what();
    return std::nullopt;
  }
  return game;
}

int BootFailed(const std::string& error) {
  std::fprintf(stderr, "sigilcast: %s\n", error.c_str());
  return 1;
}

}  // namespace app
