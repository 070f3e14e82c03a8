// sigilcast: the one executable of the game. Opens the window where there is a display and
// runs headless where there is none (or when asked to); the options say which in their mode.
#include <chrono>
#include <iostream>
#include <optional>
#include <string>

#include "Options.h"
#include "classify/ClassifyCommand.h"
#include "headless/HeadlessGame.h"
#include "headless/HeadlessRunner.h"
#include "headless/SoakRunner.h"
#ifdef SIGIL_HAS_DESKTOP
#include "desktop/DesktopRunner.h"
#include "desktop/StrokeDrawer.h"
#include "desktop/TemplateRecorder.h"
#include "desktop/WindowBot.h"
#endif
#ifdef SIGIL_HAS_GESTURE_LAB
#include "desktop/GestureLab.h"
#endif

namespace {

using app::Mode;
using Clock = std::chrono::steady_clock;

// The window for a mode that needs one, with the bot, stroke files or the recorder at the
// controls as the mode asks; nullopt with `why` set when no window opens.
#ifdef SIGIL_HAS_DESKTOP
std::optional<int> OpenWindow(const app::Options& o, Clock::time_point started, std::string& why) {
  if (o.mode == Mode::Record) {
    app::TemplateRecorder recorder(o.record);
    return app::RunDesktop(o, started, why, &recorder);
  }
  const bool bot = o.mode == Mode::Pictures && (o.autoplay || o.lose);
  if (!bot && o.strokes.empty()) return app::RunDesktop(o, started, why);
  // The bot in a window: pictures and timings of real play. Stroke files drawn at frames of a
  // picture run, with or without the bot.
  app::WindowBot windowBot(o.seed, o.lose ? app::AutoplayBot::Mode::Idle : app::AutoplayBot::Mode::Play,
                           o.casual ? app::AutoplayBot::Skill::Casual : app::AutoplayBot::Skill::Perfect);
  app::StrokeDrawer strokes(o.strokes, o.strokesFlipY, bot ? &windowBot : nullptr);
  app::WindowExtension* extension = o.strokes.empty() ? static_cast<app::WindowExtension*>(&windowBot) : &strokes;
  return app::RunDesktop(o, started, why, extension);
}
#else
std::optional<int> OpenWindow(const app::Options&, Clock::time_point, std::string& why) {
  why = "built without the window";
  return std::nullopt;
}
#endif

#ifdef SIGIL_HAS_GESTURE_LAB
int OpenGestureLab(const app::Options& o, Clock::time_point started) {
  std::string why;
  if (auto code = app::RunGestureLab(o, started, why)) return *code;
  std::cerr << "sigilcast: no window (" << why << "), so no --gesture-lab\n";
  return 1;
}
#else
int OpenGestureLab(const app::Options&, Clock::time_point) {
  std::cerr << "sigilcast: built without Dear ImGui (libimgui-dev), so there is no --gesture-lab\n";
  return 1;
}
#endif

// What a run that must have its window says it could not make.
const char* WindowWork(const app::Options& o) {
  if (o.mode == Mode::Record) return "--record";
  return o.benchFrames ? "bench" : "screenshot";
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = Clock::now();
  std::string error;
  const auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "sigilcast: " << error << "\n" << app::UsageText();
    return 2;
  }
  switch (options->mode) {
    case Mode::Help:
      std::cout << app::UsageText();
      return 0;
    case Mode::Classify:
      return app::RunClassify(options->classifyArgs);
    case Mode::Headless:
      return app::RunHeadless(*options);
    case Mode::BotGame:
      return app::RunAutoplay(app::AsBotGame(*options));
    case Mode::Soak:
      return app::RunSoak(app::AsBotGame(*options));
    case Mode::GestureLab:
      return OpenGestureLab(*options, started);
    case Mode::Pictures:
    case Mode::Record: {
      std::string why;
      if (auto code = OpenWindow(*options, started, why)) return *code;
      std::cerr << "sigilcast: no window (" << why << "), so no " << WindowWork(*options) << "\n";
      return 1;
    }
    case Mode::Window: {
      std::string why;
      if (auto code = OpenWindow(*options, started, why)) return *code;
      std::cerr << "sigilcast: no window (" << why << "), running headless with the bot\n";
      return app::RunAutoplay(app::AsBotGame(*options));
    }
  }
  return 2;
}
