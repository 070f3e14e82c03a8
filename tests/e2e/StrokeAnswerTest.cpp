// Every stroke gets exactly one answer in the frame it ends: a cast or a fizzle with its reason.
// Each reason is forced once on the game's scene through real touches, with what the player
// then sees: the reason's text, the trail greying and collapsing, the dimmed trail of a stroke
// that cannot cast, the band's pulse, the ghost finger showing the taught shape.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Options.h"
#include "bot/StrokeShapes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/player/FactoryPlayer.h"
#include "game/player/PlayerController.h"
#include "game/ui/GhostFinger.h"
#include "game/ui/MenuGame.h"
#include "game/ui/StrokeAnswer.h"
#include "game/ui/StrokeFeedback.h"
#include "headless/HeadlessGame.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using engine::Vector2;
using game::eElementType;

class StrokeAnswers : public ::testing::Test {
 protected:
  sigiltest::TempFolder folder{"sigil-answers"};
  fs::path data = folder.Path() / "data";
  std::unique_ptr<app::HeadlessGame> game;
  engine::Random random{5};

  void TearDown() override { game.reset(); }

  // The game's scene from saved level `level`, started by the bot, which then never draws.
  void Start(int level) {
    game.reset();
    app::Options o;
    o.scene = "Main";
    o.sceneGiven = true;
    o.dataDir = data;
    o.level = level;
    o.lose = true;
    o.headless = true;
    game = std::make_unique<app::HeadlessGame>(o);
    std::string error;
    ASSERT_TRUE(game->Load(error)) << error;
    ASSERT_TRUE(StepUntil([] { return game::GameStateManager::GAME_STATE == game::GameState::GAME; }));
  }
  template <class F>
  bool StepUntil(F done, int limit = 60 * 20) {
    for (int i = 0; i < limit; ++i) {
      game->Step();
      if (done()) return true;
    }
    return false;
  }
  game::PlayerController& Player() { return *game::FactoryPlayer::instance->ActivePlayer; }
  engine::UiRect DrawRect() {
    return game::MenuGame::instance->DrawArea->GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
  }
  std::vector<Vector2> Shape(eElementType element) {
    return app::FingerPath(element, app::HumanStyle(element, random), DrawRect(), random);
  }

  // Touches `path` frame by frame and lets go; the answers logged from the first touch to
  // the frame of the release. `during` runs after each frame the finger is down.
  std::vector<std::string> Draw(const std::vector<Vector2>& path, const std::function<void()>& during = {}) {
    engine::Log& log = game->GetRuntime().GetLog();
    const std::size_t before = log.TotalWritten();
    for (const Vector2& p : path) {
      game->GetRuntime().GetInput().FeedPointer(true, p);
      game->Step();
      if (during) during();
    }
    game->GetRuntime().GetInput().FeedPointer(false, path.back());
    game->Step();
    std::vector<std::string> answers;
    const auto& lines = log.Lines();
    const std::size_t fresh = std::min<std::size_t>(log.TotalWritten() - before, lines.size());
    for (std::size_t i = lines.size() - fresh; i < lines.size(); ++i)
      if (lines[i].rfind("cast: ", 0) == 0 || lines[i].rfind("fizzle: ", 0) == 0) answers.push_back(lines[i]);
    return answers;
  }
  static std::string Fizzle(game::eFizzle reason) { return "fizzle: " + std::string(game::FizzleReason(reason)); }
  std::string Reason() {
    auto* feedback = game::StrokeFeedback::instance;
    if (!feedback || !feedback->txtReason || !feedback->txtReason->GetGameObject().IsActiveInHierarchy()) return "";
    return feedback->txtReason->GetText();
  }
  std::size_t LiveTrailDots() {
    std::size_t n = 0;
    for (auto* image : game->GetRuntime().GetScene()->FindObjectsOfType<engine::Image>())
      if (image->GetGameObject().GetName().rfind("UIDrawElement", 0) == 0) ++n;
    return n;
  }
};

TEST_F(StrokeAnswers, EachReasonIsForcedOnceAndEveryStrokeHasExactlyOneAnswer) {
  using game::eFizzle;
  std::vector<eFizzle> forced;

  // Level 2: no tutorial, only earth owned yet.
  Start(1);
  ASSERT_TRUE(StepUntil([&] { return !Player().IsSetPosition; }));

  // A triangle names fire, which is won only at the end of this level.
  EXPECT_EQ(Draw(Shape(eElementType::FIRE)), std::vector<std::string>{Fizzle(eFizzle::NOT_OWNED)});
  forced.push_back(eFizzle::NOT_OWNED);
  EXPECT_EQ(Reason(), "FIRE IS NOT YOURS YET");
  // The greyed trail collapses and is gone within a third of a second.
  EXPECT_GT(LiveTrailDots(), 0u);
  for (int i = 0; i < 20; ++i) game->Step();
  EXPECT_EQ(LiveTrailDots(), 0u);

  // A tap makes no shape.
  const Vector2 middle = DrawRect().Center();
  EXPECT_EQ(Draw({middle}), std::vector<std::string>{Fizzle(eFizzle::NOT_RECOGNISED)});
  forced.push_back(eFizzle::NOT_RECOGNISED);
  EXPECT_EQ(Reason(), "UNKNOWN SHAPE");

  // A stroke begun high on the screen, over the road: the draw area never hears it.
  const engine::UiRect area = DrawRect();
  const Vector2 high{area.Center().x, area.Max().y + 300};
  EXPECT_EQ(Draw({high, high + Vector2(120, 0), high + Vector2(240, -60)}),
            std::vector<std::string>{Fizzle(eFizzle::OUTSIDE)});
  forced.push_back(eFizzle::OUTSIDE);

  // A square casts; pressed again while the cast holds the draw area off, the stroke is not now.
  EXPECT_EQ(Draw(Shape(eElementType::EARTH)), std::vector<std::string>{"cast: EARTH"});
  ASSERT_FALSE(game::MenuGame::instance->IsReadyToCast());
  EXPECT_EQ(Draw({middle, middle + Vector2(60, 60)}), std::vector<std::string>{Fizzle(eFizzle::NOT_NOW)});
  forced.push_back(eFizzle::NOT_NOW);

  // Walking between stages (half a second here): a quick stroke's trail draws dimmed while the
  // finger is down, then fizzles.
  ASSERT_TRUE(StepUntil([&] { return Player().IsSetPosition; }, 60 * 30)) << "the stage was never cleared";
  std::vector<Vector2> quick;
  for (int i = 0; i < 12; ++i) quick.push_back(middle + Vector2(30.0f * static_cast<float>(i), (i % 2) * 40.0f));
  float brightest = 0;
  const auto answers = Draw(quick, [&] {
    for (const auto& dot : game::MenuGame::instance->DrawedDots)
      if (dot) brightest = std::max(brightest, dot->GetGameObject().GetComponent<engine::Image>()->GetColor().a);
  });
  EXPECT_EQ(answers, std::vector<std::string>{Fizzle(eFizzle::NOT_NOW)});
  EXPECT_GT(brightest, 0.0f);
  EXPECT_LT(brightest, 0.5f) << "a trail that cannot cast draws dimmed";
  EXPECT_EQ(Reason(), "NOT NOW");

  // Level 3 teaches fire: a square is refused and the ghost finger shows the triangle at once.
  Start(2);
  ASSERT_TRUE(StepUntil([&] { return !Player().IsSetPosition; }));
  EXPECT_EQ(Draw(Shape(eElementType::EARTH)), std::vector<std::string>{Fizzle(eFizzle::TUTORIAL)});
  forced.push_back(eFizzle::TUTORIAL);
  EXPECT_EQ(Reason(), "DRAW THE TRIANGLE");
  game->Step();
  ASSERT_TRUE(game::GhostFinger::instance);
  EXPECT_TRUE(game::GhostFinger::instance->IsTracing());
  EXPECT_EQ(Draw(Shape(eElementType::FIRE)), std::vector<std::string>{"cast: FIRE"});

  std::sort(forced.begin(), forced.end());
  EXPECT_TRUE(std::equal(forced.begin(), forced.end(), game::AllFizzles().begin(), game::AllFizzles().end()))
      << "every reason forced once";
}

TEST_F(StrokeAnswers, TheGhostFingerTracesTheTaughtShapeAfterTwoIdleSecondsOnlyOnTutorialLevels) {
  Start(2);  // the fire tutorial
  ASSERT_TRUE(game::GhostFinger::instance);
  auto& ghost = *game::GhostFinger::instance;
  EXPECT_FALSE(ghost.IsTracing());
  ASSERT_TRUE(StepUntil([&] { return ghost.IsTracing(); }, 60 * 3));
  // A finger going down hides it, and the idle time starts again.
  game->GetRuntime().GetInput().FeedPointer(true, DrawRect().Center());
  game->Step();
  game->Step();
  EXPECT_FALSE(ghost.IsTracing());
  game->GetRuntime().GetInput().FeedPointer(false, DrawRect().Center());
  game->Step();
  for (int i = 0; i < 60; ++i) game->Step();
  EXPECT_FALSE(ghost.IsTracing()) << "a second after the finger left";

  Start(1);  // no tutorial
  EXPECT_FALSE(StepUntil([&] { return game::GhostFinger::instance->IsTracing(); }, 60 * 4));
}

TEST_F(StrokeAnswers, TheGhostFingerStaysOnItsTutorialLevelWhenPlayGoesOnToTheNext) {
  Start(0);  // the earth tutorial
  auto& ghost = *game::GhostFinger::instance;
  ASSERT_TRUE(StepUntil([&] { return ghost.IsTracing(); }, 60 * 3));
  // Won while it traces; the bot taps CONTINUE, then START on level 2, which teaches nothing.
  game::MainLevelManager::instance->OnLevelFinished(true);
  ASSERT_TRUE(StepUntil([] { return game::GameStateManager::GAME_STATE != game::GameState::GAME; }));
  ASSERT_TRUE(StepUntil([] { return game::GameStateManager::GAME_STATE == game::GameState::GAME; }));
  ASSERT_EQ(game::MainLevelManager::instance->ActiveTutorial, game::eElementType::NONE);
  EXPECT_FALSE(StepUntil([&] { return ghost.IsTracing(); }, 60 * 4));
}

}  // namespace
