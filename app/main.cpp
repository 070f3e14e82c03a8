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
#include "desktop/StrokeDrawer.h"
#include "desktop/WindowBot.h"
#include "desktop/TemplateRecorder.h"
#endif
#ifdef SIGIL_HAS_GESTURE_LAB
#include "desktop/GestureLab.h"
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
#ifdef SIGIL_HAS_DESKTOP
  // The bot in a window: pictures and timings of real play.
  // Stroke files drawn at frames of a picture run, with or without the bot.
  const bool windowBot = (options->autoplay || options->lose) && (!options->screenshot.empty() || options->benchFrames);
  if (windowBot || !options->strokes.empty()) {
    app::WindowBot bot(options->seed, options->lose ? app::AutoplayBot::Mode::Idle : app::AutoplayBot::Mode::Play,
                       options->casual ? app::AutoplayBot::Skill::Casual : app::AutoplayBot::Skill::Perfect);
    app::StrokeDrawer strokes(options->strokes, options->strokesFlipY, windowBot ? &bot : nullptr);
    app::WindowExtension* extension = options->strokes.empty() ? static_cast<app::WindowExtension*>(&bot) : &strokes;
    std::string why;
    if (auto code = app::RunDesktop(*options, started, why, extension)) return *code;
    std::cerr << "sigilcast: no window (" << why << "), so no " << (options->benchFrames ? "bench" : "screenshot")
              << "\n";
    return 1;
  }
#endif
  if (options->autoplay || options->lose) return app::RunAutoplay(app::AsBotGame(*options));
  if (options->headless) return app::RunHeadless(*options);
#ifndef SIGIL_HAS_GESTURE_LAB
  if (options->gestureLab) {
    std::cerr << "sigilcast: built without Dear ImGui (libimgui-dev), so there is no --gesture-lab\n";
    return 1;
  }
#endif
#ifdef SIGIL_HAS_DESKTOP
  std::string why;
#ifdef SIGIL_HAS_GESTURE_LAB
  if (options->gestureLab)
    if (auto code = app::RunGestureLab(*options, started, why)) return *code;
#endif
  if (!options->record.empty()) {
    app::TemplateRecorder recorder(options->record);
    if (auto code = app::RunDesktop(*options, started, why, &recorder)) return *code;
  } else if (!options->gestureLab) {
    if (auto code = app::RunDesktop(*options, started, why)) return *code;
  }
#else
  (void)started;
  const std::string why = "built without the window";
#endif
  if (options->gestureLab || !options->record.empty()) {
    std::cerr << "sigilcast: no window (" << why << "), so no " << (options->gestureLab ? "--gesture-lab" : "--record")
              << "\n";
    return 1;
  }
  if (!options->screenshot.empty() || options->benchFrames) {
    std::cerr << "sigilcast: no window (" << why << "), so no " << (options->benchFrames ? "bench" : "screenshot") << "\n";
    return 1;
  }
  std::cerr << "sigilcast: no window (" << why << "), running headless with the bot\n";
  return app::RunAutoplay(app::AsBotGame(*options));
}
