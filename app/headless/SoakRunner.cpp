// The soak's loop: plan a run, play it through the bot's touches, walk to the next reset
// (through the level-select panel when the plan says so), sample, check, and every 50 runs
// say how it goes.
#include "SoakRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "../GameBoot.h"
#include "HeadlessGame.h"
#include "LevelEventTail.h"
#include "ScratchFolder.h"
#include "SoakLedger.h"
#include "SoakSchedule.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/CommonSaves.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/ui/LevelItem.h"

namespace app {

namespace {

constexpr std::uint64_t kFramesToReset = 60 * 30;  // from a verdict to the menu of the next run
constexpr std::uint64_t kReportEvery = 50;
constexpr std::uint64_t kSettleFrames = 60 * 10;
// A tutorial waits for its first shape and a trap never walks up: a run the bot sets out to lose
// and the enemies have not won by then is given up with the restart button.
constexpr double kGiveUpLosingAfter = 90;
// The loop goes this far into the repeated levels past the end of the catalogue, then back down.
constexpr int kLoopPastCatalogue = 10;

int SavedLevel() { return game::CommonSaves::instance ? game::CommonSaves::instance->GetCurrentLevel() : 0; }

// Steps until the next run's menu is up and the bot has tapped everything queued, then one
// frame more, so a scene just built has had its first frame and this frame's destroys are done.
bool WalkToReset(HeadlessGame& game) {
  for (std::uint64_t i = 0; i < kFramesToReset; ++i) {
    engine::Scene& scene = *game.GetRuntime().GetScene();
    if (!game.Bot().HasQueuedTaps() && game::GameStateManager::GAME_STATE == game::GameState::MENU &&
        game.Bot().SeesButton(scene, "OnClick_Start")) {
      game.Step();
      // A person looking at the menu for a moment: what the last run left to go later goes
      // (broken boulders), so only what stays is counted.
      for (std::uint64_t s = 0; s < kSettleFrames && game.GetRuntime().GetScene()->PendingDestroyCount() > 0; ++s)
        game.GetRuntime().Step(kHeadlessFrame);
      return true;
    }
    game.Step();
  }
  return false;
}

ResetSample Sample(HeadlessGame& game, bool fresh) {
  engine::Scene& scene = *game.GetRuntime().GetScene();
  ResetSample s;
  s.fresh = fresh;
  const int saved = SavedLevel();
  s.level = game::MainLevelManager::instance ? game::MainLevelManager::instance->GetCorrectLevel2(saved) : saved;
  s.counts.objects = scene.ObjectCount();
  s.counts.sequences = scene.Sequences().RunningCount();
  if (auto* physics = scene.FindSystem<engine::PhysicsWorld>()) s.counts.bodies = physics->BodyCount();
  s.memory = SampleMemory();
  return s;
}

void PrintProgress(std::uint64_t run, std::uint64_t runs, const ResetSample& s) {
  std::printf(
      "soak: run %llu/%llu, saved level %d, heap %.2f MiB, resident %.2f MiB, %zu objects, %zu sequences, "
      "%zu bodies\n",
      static_cast<unsigned long long>(run), static_cast<unsigned long long>(runs), SavedLevel(),
      static_cast<double>(s.memory.heapInUse) / (1 << 20), static_cast<double>(s.memory.resident) / (1 << 20),
      s.counts.objects, s.counts.sequences, s.counts.bodies);
  std::fflush(stdout);
}

}  // namespace

int RunSoak(const Options& given) {
  const auto start = std::chrono::steady_clock::now();
  // The soak loses, restarts and picks levels at will: on the player's own saved game that
  // would take their progress back. Without --data-dir it plays in a folder of its own.
  std::optional<ScratchFolder> scratch;
  Options o = given;
  if (given.dataDir.empty()) {
    scratch.emplace("sigilcast-soak");
    if (scratch->Path().empty()) {
      std::fprintf(stderr, "sigilcast: --soak: cannot make a temporary data folder; give one with --data-dir\n");
      return 1;
    }
    o.dataDir = scratch->Path();
    std::printf("soak: playing in the fresh data folder %s, not on the saved game\n", o.dataDir.c_str());
  }
  HeadlessGame game(o);
  if (std::string error; !game.Load(error)) return BootFailed(error);
  LevelEventTail events(game.DataDir() / "publisher-events.jsonl");
  const int levels =
      game::MainLevelManager::instance ? static_cast<int>(game::MainLevelManager::instance->Levels.size()) : 0;
  const int buttons = static_cast<int>(game.GetRuntime().GetScene()->FindObjectsOfType<game::LevelItem>(true).size());
  SoakSchedule schedule(o.seed, buttons, levels + kLoopPastCatalogue);
  SoakLedger ledger(o.runs);
  AutoplayBot& bot = game.Bot();

  auto reset = [&](std::uint64_t afterRun, const SoakRun& next, bool fresh) -> bool {
    if (next.reloadTo) {
      bot.QueueTap("OnClick_Levels");
      bot.QueueLevelTap(*next.reloadTo);
      fresh = true;
    }
    if (!WalkToReset(game)) {
      std::printf("soak: after run %llu the menu of the next run never came up\n",
                  static_cast<unsigned long long>(afterRun));
      return false;
    }
    const ResetSample s = Sample(game, fresh);
    if (const std::string grew = ledger.AddReset(afterRun, s); !grew.empty())
      std::printf("soak: grew %s\n", grew.c_str());
    if (afterRun % kReportEvery == 0 && afterRun > 0) PrintProgress(afterRun, o.runs, s);
    return true;
  };

  SoakRun plan = schedule.Next(SavedLevel());
  bool stuck = !reset(0, plan, true);
  for (std::uint64_t r = 1; r <= o.runs && !stuck; ++r) {
    bot.SetMode(plan.act == SoakAct::Lose ? AutoplayBot::Mode::Idle : AutoplayBot::Mode::Play);
    bool restartQueued = false;
    auto progress = [&](int, double seconds) {
      const bool due = plan.act == SoakAct::Restart ? seconds >= plan.restartAfter
                       : plan.act == SoakAct::Lose  ? seconds >= kGiveUpLosingAfter
                                                    : false;
      if (due && !restartQueued) {
        bot.QueueTap("OnClick_Restart");
        restartQueued = true;
      }
    };
    const RunResult run = game.PlayRun(kFramesPerRun, progress);
    const bool restarted = restartQueued && !bot.HasQueuedTaps() && run.finished && !run.won;
    bot.ClearQueuedTaps();
    bot.SetMode(AutoplayBot::Mode::Play);
    if (!run.finished) {
      std::printf("soak: run %llu stuck: %s\n", static_cast<unsigned long long>(r), FormatRun(run).c_str());
      stuck = true;
      break;
    }
    const SoakOutcome outcome = run.won ? SoakOutcome::Won : restarted ? SoakOutcome::Restarted : SoakOutcome::Lost;
    const bool reloaded = plan.reloadTo.has_value();
    plan = r < o.runs ? schedule.Next(SavedLevel()) : SoakRun{};
    if (!reset(r, plan, false)) {
      stuck = true;
      break;
    }
    // The run's events are all out by its verdict; reading them after the reset also catches
    // any the reset itself would add.
    if (const std::string wrong = ledger.AddRun(run.shownLevel, outcome, reloaded, events.ReadNew()); !wrong.empty())
      std::printf("soak: %s\n", wrong.c_str());
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("soak report:\n");
  for (const std::string& line : ledger.Report(wall)) std::printf("  %s\n", line.c_str());
  const auto failures = ledger.Failures();
  for (const std::string& f : failures) std::printf("soak: FAILED: %s\n", f.c_str());
  if (stuck) std::printf("soak: FAILED: stopped after %llu runs\n", static_cast<unsigned long long>(ledger.Runs()));
  if (!stuck && failures.empty()) std::printf("soak: passed\n");
  std::fflush(stdout);
  return stuck ? 3 : failures.empty() ? 0 : 4;
}

}  // namespace app
