// sigilcast in the browser: the page passes its query string as the command line (`?level=3&seed=2`
// becomes `--level 3 --seed 2`; level, seed, scene and record only), the game runs on the
// browser's animation frames.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Options.h"
#include "web/WebGame.h"

namespace {

void Frame(void* game) { static_cast<app::web::WebGame*>(game)->Frame(); }

// On the console as the desktop runner says it, and to the page, which shows why it cannot start.
int Failed(const std::string& error, int code) {
  std::fprintf(stderr, "sigilcast: %s\n", error.c_str());
  EM_ASM(
      {
        if (Module.sigilFailed) Module.sigilFailed(UTF8ToString($0));
      },
      error.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseOptions(args, error);
  if (!options) return Failed(error, 2);
  // The game lives as long as the page: the browser owns the loop from here on.
  auto game = std::make_unique<app::web::WebGame>();
  if (!game->Start(*options, error)) return Failed(error, 1);
  emscripten_set_main_loop_arg(Frame, game.release(), 0, true);
  return 0;
}
