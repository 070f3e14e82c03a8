// sigilcast: the one executable of the game. Opens the window where there is a display and
// runs headless where there is none (or when asked to).
#include <chrono>
#include <iostream>

#include <algorithm>

#include "Options.h"
#include "classify/ClassifyCommand.h"
#include "headless/HeadlessGame.h"
#include "headless/HeadlessRunner.h"
#ifdef SIGIL_HAS_DESKTOP
#include "desktop/DesktopRunner.h"
#endif

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::string> args(argv + 1, argv + argc);
  // `--classify` replays stroke files and takes the rest of the line as its own.
  if (auto it = std::find(args.begin(), args.end(), "--classify"); it != args.end()) {
    args.erase(it);
    return app::RunClassify(args);
  }
  std::string error;
  auto options = app::ParseOptions(args, error);
  if (!options) {
    std::cerr << "sigilcast: " << error << "\n" << app::UsageText();
    return 2;
  }
  if (options->help) {
    std::cout << app::UsageText();
    return 0;
  }
  if (options->autoplay || options->lose) return app::RunAutoplay(app::AsBotGame(*options));
  if (options->headless) return app::RunHeadless(*options);
#ifdef SIGIL_HAS_DESKTOP
  std::string why;
  if (auto code = app::RunDesktop(*options, started, why)) return *code;
#else
  (void)started;
  const std::string why = "built without the window";
#endif
  if (!options->screenshot.empty() || options->benchFrames) {
    std::cerr << "sigilcast: no window (" << why << "), so no " << (options->benchFrames ? "bench" : "screenshot") << "\n";
    return 1;
  }
  std::cerr << "sigilcast: no window (" << why << "), running headless with the bot\n";
  return app::RunAutoplay(app::AsBotGame(*options));
}
