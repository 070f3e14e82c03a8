// Whole games the bot plays headless on the game's scene: a fresh player's campaign into the
// looped levels, the loss path, restart and level select by their buttons, replay by seed,
// and the element shapes the bot draws against the shipped templates.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Options.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/flow/CommonSaves.h"
#include "game/flow/GameStateManager.h"
#include "game/player/FactoryPlayer.h"
#include "game/player/PlayerController.h"
#include "headless/HeadlessGame.h"
#include "headless/TargetCoverage.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The scene the bot games are played on.
constexpr const char* kScene = "Main";
constexpr std::uint64_t kRunFrames = 60 * 300;

class BotGame : public ::testing::Test {
 protected:
  // A data folder the game makes itself, as on a first start.
  sigiltest::TempFolder folder{"sigil-bot"};
  fs::path data = folder.Path() / "data";

  app::Options MakeOptions(std::uint64_t seed = 1, bool lose = false) const {
    app::Options o;
    o.scene = kScene;
    o.sceneGiven = true;
    o.dataDir = data;
    o.seed = seed;
    o.lose = lose;
    o.autoplay = !lose;
    o.headless = true;
    return o;
  }

  std::vector<std::string> PublisherEvents() const {
    std::ifstream in(data / "publisher-events.jsonl");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  static std::string Event(const char* what, int level) {
    return std::string("{\"event\":\"") + what + "\",\"level\":" + std::to_string(level) + "}";
  }
};

// Besides winning, every stroke the bot draws gets exactly one answer: a cast or a fizzle.
TEST_F(BotGame, WinsEveryLevelFromAFreshStartIntoTheLoopedLevels) {
  app::HeadlessGame game(MakeOptions());
  std::string error;
  ASSERT_TRUE(game.Load(error)) << error;
  engine::Log& log = game.GetRuntime().GetLog();
  std::vector<std::string> expected;
  for (int level = 1; level <= 35; ++level) {
    log.Clear();
    const std::size_t written = log.TotalWritten();
    const app::RunResult run = game.PlayRun(kRunFrames);
    ASSERT_TRUE(run.finished && run.won) << app::FormatRun(run);
    EXPECT_EQ(run.shownLevel, level);
    EXPECT_GE(run.strokes, run.casts);
    EXPECT_GE(run.casts, 1);
    EXPECT_EQ(game::CommonSaves::instance->GetCurrentLevel(), level);
    ASSERT_EQ(log.TotalWritten() - written, log.Lines().size()) << "the log ring overflowed in one run";
    EXPECT_EQ(static_cast<int>(log.Count("cast: ") + log.Count("fizzle: ")), run.strokes) << app::FormatRun(run);
    EXPECT_LE(static_cast<int>(log.Count("cast: ")), run.casts) << app::FormatRun(run);
    expected.push_back(Event("started", level));
    expected.push_back(Event("completed", level));
  }
  EXPECT_EQ(PublisherEvents(), expected);
}

// The fight stays readable: in every frame of play of the first set of levels (the earth and
// fire tutorials, the first boss) the enemy the player fights is at most a quarter hidden by
// opaque UI or by the player's own hands and casts. `sigilcast --headless --autoplay --runs 35
// --coverage` measures the whole campaign the same way.
TEST_F(BotGame, TheFoughtEnemyIsNeverMoreThanAQuarterHidden) {
  app::HeadlessGame game(MakeOptions());
  std::string error;
  ASSERT_TRUE(game.Load(error)) << error;
  app::CoverageTally tally;
  game.SetFrameWatcher([&] {
    tally.Watch(*game.GetRuntime().GetScene(), game.Frames(),
                game::GameStateManager::GAME_STATE == game::GameState::GAME);
  });
  for (int level = 1; level <= 5; ++level) ASSERT_TRUE(game.PlayRun(kRunFrames).won);
  RecordProperty("framesInPlay", tally.framesInPlay);
  RecordProperty("worstCoveredPercent", static_cast<int>(tally.worst * 100));
  EXPECT_GT(tally.framesInPlay, 60 * 5 * 5);
  EXPECT_EQ(tally.framesHidden, 0) << "of " << tally.framesInPlay << " frames; the worst hid " << tally.worst * 100
                                   << "% (" << tally.worstCover << ")";
}

TEST_F(BotGame, ABotThatNeverDrawsLosesTheFirstLevelToAnEnemy) {
  app::HeadlessGame game(MakeOptions(1, true));
  std::string error;
  ASSERT_TRUE(game.Load(error)) << error;
  const app::RunResult run = game.PlayRun(kRunFrames);
  ASSERT_TRUE(run.finished) << app::FormatRun(run);
  EXPECT_FALSE(run.won);
  EXPECT_EQ(run.shownLevel, 1);
  EXPECT_EQ(run.strokes, 0);
  // The enemy reached the player: its hands went with the fail.
  auto& player = *game::FactoryPlayer::instance->ActivePlayer;
  EXPECT_FALSE(player.mLeftHand->GetGameObject().IsActiveSelf());
  EXPECT_EQ(game::CommonSaves::instance->GetCurrentLevel(), 0);
  EXPECT_EQ(PublisherEvents(), (std::vector<std::string>{Event("started", 1), Event("failed", 1)}));
  // Home, then the same level again.
  const app::RunResult again = game.PlayRun(kRunFrames);
  EXPECT_TRUE(again.finished && !again.won && again.shownLevel == 1) << app::FormatRun(again);
}

TEST_F(BotGame, RestartAndLevelSelectThroughTheirButtons) {
  app::HeadlessGame game(MakeOptions());
  std::string error;
  ASSERT_TRUE(game.Load(error)) << error;
  for (int level = 1; level <= 2; ++level) ASSERT_TRUE(game.PlayRun(kRunFrames).won);

  // Restart mid-run: the game counts it lost and the same level comes back.
  game.Bot().QueueTap("OnClick_Restart");
  const app::RunResult restarted = game.PlayRun(kRunFrames);
  EXPECT_TRUE(restarted.finished && !restarted.won && restarted.shownLevel == 3) << app::FormatRun(restarted);
  EXPECT_FALSE(game.Bot().HasQueuedTaps());
  EXPECT_EQ(game::CommonSaves::instance->GetCurrentLevel(), 2);

  // Level select on the menu: the scene is built again for the level chosen.
  game.Bot().QueueTap("OnClick_Levels");
  game.Bot().QueueLevelTap(0);
  const app::RunResult replayed = game.PlayRun(kRunFrames);
  EXPECT_TRUE(replayed.won && replayed.shownLevel == 1) << app::FormatRun(replayed);
  EXPECT_EQ(game::CommonSaves::instance->GetCurrentLevel(), 1);
}

TEST_F(BotGame, TheSameSeedPlaysTheSameGameForThePerfectAndTheCasualBot) {
  for (bool casual : {false, true}) {
    SCOPED_TRACE(casual ? "casual" : "perfect");
    auto play = [&](std::uint64_t seed) {
      fs::remove_all(data);
      app::Options o = MakeOptions(seed);
      o.casual = casual;
      app::HeadlessGame game(o);
      std::string error;
      EXPECT_TRUE(game.Load(error)) << error;
      std::vector<std::string> lines;
      for (int i = 0; i < (casual ? 2 : 4); ++i) lines.push_back(app::FormatRun(game.PlayRun(kRunFrames)));
      lines.push_back(std::to_string(game.Frames()));
      return lines;
    };
    const auto first = play(7);
    EXPECT_EQ(play(7), first);
    EXPECT_NE(play(8), first);
  }
}

TEST_F(BotGame, StartsFromTheLevelGivenBeforeTheSceneLoads) {
  app::Options o = MakeOptions();
  o.level = 11;  // shown as 12: no tutorial, water and everything before it owned
  app::HeadlessGame game(o);
  std::string error;
  ASSERT_TRUE(game.Load(error)) << error;
  const app::RunResult run = game.PlayRun(kRunFrames);
  EXPECT_TRUE(run.won && run.shownLevel == 12) << app::FormatRun(run);
}

TEST(BotOptions, RefusesWhatDoesNotGoTogetherOrIsNotANumber) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
      {{"--autoplay", "--lose"}, "do not go together"},
      {{"--level", "x"}, "--level takes a whole number"},
      {{"--level", "-1"}, "--level takes a whole number"},
      {{"--runs", "0"}, "--runs takes a whole number"},
      {{"--runs"}, "--runs needs"},
      {{"--skill", "expert"}, "--skill takes perfect or casual"},
      {{"--autoplay", "--headless", "--screenshot", "a.png"}, "needs the window"},
  };
  for (const auto& [args, message] : bad) {
    std::string error;
    EXPECT_FALSE(app::ParseOptions(args, error)) << args.front();
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
  std::string error;
  auto o = app::ParseOptions({"--autoplay", "--level", "4", "--runs", "3", "--skill", "casual"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->level, 4);
  EXPECT_EQ(o->runs, 3u);
  EXPECT_TRUE(o->casual);
  const app::Options bot = app::AsBotGame(*o);
  EXPECT_TRUE(bot.headless && bot.autoplay);
  EXPECT_EQ(bot.scene, app::GameSceneName(app::AssetsFolder(*o)));
}

}  // namespace
