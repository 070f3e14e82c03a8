// Level and stage runtime: the player's aim point, the alternate-frame end check, and stage
// changes with their two moves and their waits.
#include <algorithm>
#include <optional>

#include "FlowFixture.h"
#include "game/combat/BaseAi.h"
#include "game/combat/BaseTrap.h"
#include "game/ui/MenuGame.h"

namespace {

using namespace flowtest;
using engine::Vector3;

// Follows one level through its stages by setting enemy and trap flags directly and stepping
// frames until the level reacts. A stage looks for its end on alternate frames and reports to the
// level one frame later, which sets IsFinishingStage. After 0.5 s the level moves the player on;
// it then activates the next stage or, after the last one, reports the win. The timing checks
// measure from the frame in which the report is seen. Level lists are built before Load, and
// StartRun has to come after it.
class LevelRuntimeTest : public FlowTest {
 protected:
  void StartRun() {
    game::MenuGame::instance->OnClick_Start();
    ASSERT_EQ(State(), game::GameState::GAME);
  }
};

TEST_F(LevelRuntimeTest, TheAimIsTheClosestLivingEnemyOfTheCurrentStage) {
  auto levels = LevelList(20);
  // Stage 0 stands at z = 1: three enemies 3 away from its stand, one 150 away.
  levels[0].stages = {StageSpec{{{{0, 0, 3}}, {{3, 0, 0}}, {{-3, 0, 0}}, {{0, 0, 150}}}}, StageSpec{}};
  Load(levels);
  game::LevelManager& level = Level(0);
  // Asked while still in the menu; the zero vector is the answer for no target, the same as when
  // the enemies are dead.
  EXPECT_EQ(level.GetClosestActiveEnemy(Vector3(0, 0, 1)), Vector3(0)) << "no stage is active before the start";
  StartRun();

  // World positions: the stage stands at z = 1, so an enemy placed at local z = 3 is found at z =
  // 4.
  const Vector3 at[] = {{0, 0, 4}, {3, 0, 1}, {-3, 0, 1}, {0, 0, 151}};
  struct Case {
    const char* what;
    std::vector<int> dead;
    Vector3 from;
    std::optional<int> expected;  // none: the zero vector
  } cases[] = {
      {"a three-way tie goes to the earliest", {}, {0, 0, 1}, 0},
      {"the dead are skipped, ties still go to the earliest", {0}, {0, 0, 1}, 1},
      {"the closer one wins", {}, {0, 0, 140}, 3},
      {"nobody within 100: the first enemy, wherever it is", {}, {0, 0, 500}, 0},
      {"nobody within 100 and the first is dead: no target", {0, 1, 2}, {0, 0, 1}, std::nullopt},
      {"all dead: no target", {0, 1, 2, 3}, {0, 0, 1}, std::nullopt},
  };
  // Distances behind the cases: from z = 140 the far enemy is 11 away and the first 136, so index
  // 3 wins. From z = 500 the nearest is 349 away, beyond the limit of 100, which leaves the first
  // enemy as the fallback. With the first three dead, the survivor is 150 away and the fallback is
  // dead too, so the result is zero.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one scene, so the enemies are revived before the next set of deaths is
    // applied.
    for (int e = 0; e < 4; ++e) Enemy(0, 0, e).IsDead = false;
    for (int e : c.dead) Enemy(0, 0, e).IsDead = true;
    const Vector3 aim = level.GetClosestActiveEnemy(c.from);
    EXPECT_EQ(aim, c.expected ? at[*c.expected] : Vector3(0));
  }

  // Enemies of other stages are never aimed at; a stage without enemies has no target.
  level.mActiveStage = level.mStages[1];
  // The stage is switched by hand, without the walk. The living enemies of stage 0 must not be
  // picked up once this one is empty.
  level.mStages[1]->mAi.clear();
  EXPECT_EQ(level.GetClosestActiveEnemy(Vector3(0, 0, 1)), Vector3(0));
}

TEST_F(LevelRuntimeTest, AnEmptyStageReportsInTheFrameAfterItsActivation) {
  auto levels = LevelList(20);
  // The inner braces give an empty enemy list. The second stage keeps this report from being a
  // win.
  levels[0].stages = {StageSpec{{}}, StageSpec{}};
  Load(levels);
  StartRun();
  EXPECT_FALSE(Level(0).IsFinishingStage) << "the first look is in the start frame, the report one frame later";
  Frame();
  EXPECT_TRUE(Level(0).IsFinishingStage);
}

TEST_F(LevelRuntimeTest, AnUndoneTrapKeepsTheStageOpenAfterEveryEnemyDied) {
  auto levels = LevelList(20);
  levels[0].stages = {StageSpec{{EnemySpec{}, EnemySpec{{1, 0, 3}}}, 1}, StageSpec{}};
  Load(levels);
  StartRun();
  Enemy(0, 0, 0).IsDead = true;
  // Ten frames cover several of the alternate-frame looks, so a stage that closed after the first
  // death would be caught.
  Frames(10);
  EXPECT_FALSE(Level(0).IsFinishingStage) << "one enemy still lives";
  Enemy(0, 0, 1).IsDead = true;
  Frames(60);
  EXPECT_FALSE(Level(0).IsFinishingStage) << "the trap is not done";
  Stage(0, 0).mTraps[0]->IsDone = true;
  // Two frames always include one look, whichever of the two the stage is on.
  EXPECT_GT(FramesUntil([&] { return Level(0).IsFinishingStage; }, 2), 0) << "traps are looked at every other frame";
}

TEST_F(LevelRuntimeTest, AReportOutsidePlayIsDropped) {
  Load(LevelList(20));
  // Called straight after loading, while the state is still MENU, so the level has to turn the
  // report away.
  Level(0).OnStageFinished(&Stage(0, 0));
  EXPECT_FALSE(Level(0).IsFinishingStage);
}

TEST_F(LevelRuntimeTest, AStageChangeWalksOutOfTheStageThenOnToTheNextStandAndWakesItThere) {
  auto levels = LevelList(20);
  // The first stage has an exit marker, which gives the walk two legs. The third stage keeps the
  // second from being the last.
  levels[0].stages = {StageSpec{{EnemySpec{}}, 0, true}, StageSpec{{EnemySpec{{0, 0, 3}, 0.5f}}}, StageSpec{}};
  Load(levels);
  StartRun();
  ASSERT_GT(FramesUntil([&] { return !Player().IsSetPosition && PlayerPos().z == StageZ(0); }), 0);

  Enemy(0, 0, 0).IsDead = true;
  ASSERT_GT(FramesUntil([&] { return Level(0).IsFinishingStage; }, 3), 0) << "seen within one look, told one frame on";
  const double reported = Now();
  std::vector<float> path;  // every distinct z the player was seen at, in order
  // Stays negative until the next stage is activated; it ends the loop below and afterwards proves
  // that the activation happened at all.
  double activated = -1;
  for (int i = 0; i < 600 && activated < 0; ++i) {
    Frame();
    // While the old stage is still current, less than half a second may have passed; a late switch
    // fails here in the very frame it is overdue.
    if (Level(0).mActiveStage.Get() != &Stage(0, 1)) {
      EXPECT_LT(Now() - reported, 0.5 + 1e-6) << "the next stage becomes current after 0.5 s";
    }
    // Repeated positions are dropped, so the waits add nothing and the list holds just the moves.
    if (path.empty() || path.back() != PlayerPos().z) path.push_back(PlayerPos().z);
    if (!Level(0).IsFinishingStage) activated = Now();
  }
  ASSERT_GT(activated, 0);
  EXPECT_GE(activated - reported, 1.5 - 1e-6) << "0.5 s before the moves, at least 1 s after them";
  ASSERT_GE(path.size(), 2u);
  EXPECT_FLOAT_EQ(path.front(), StageZ(0)) << "nobody moves during the first half second";
  // An exact comparison: the player has to land on the marker itself, since passing near it would
  // not put this value in the path.
  EXPECT_NE(std::find(path.begin(), path.end(), OutZ(0)), path.end()) << "first to the exit marker";
  EXPECT_FLOAT_EQ(path.back(), StageZ(1)) << "then on to the next stand";
  EXPECT_EQ(Level(0).mActiveStage.Get(), &Stage(0, 1));

  // The next stage's enemies wake only now: the practice enemy dies half a second later.
  EXPECT_FALSE(Enemy(0, 1, 0).IsDead);
  // Half a second is 30 frames at sixty a second, so 29 to 31 are accepted. An enemy woken during
  // the walk would already be dead or die too early.
  const int frames = FramesUntil([&] { return Enemy(0, 1, 0).IsDead; });
  EXPECT_NEAR(frames * kFrame, 0.5, 1.5 * kFrame);
}

TEST_F(LevelRuntimeTest, WinningTheLastStageStopsCastingHalfASecondBeforeTheWalkToTheEnd) {
  auto levels = LevelList(20);
  levels[0].stages = {StageSpec{}};
  Load(levels);
  StartRun();
  ASSERT_GT(FramesUntil([&] { return !Player().IsSetPosition; }), 0);
  Enemy(0, 0, 0).IsDead = true;
  ASSERT_GT(FramesUntil([&] { return Level(0).IsFinishingStage; }, 3), 0) << "seen within one look, told one frame on";
  EXPECT_FALSE(Player().BendEnabled) << "in the frame of the report";
  const double reported = Now();
  // Taken in the frame of the report, to show later that the player has not moved when the win is
  // handed over.
  const float standZ = PlayerPos().z;
  ASSERT_GT(FramesUntil([&] { return State() == game::GameState::FINISHING; }), 0);
  EXPECT_NEAR(Now() - reported, 0.5, 1e-6) << "the win is reported with the moves, 0.5 s on";
  EXPECT_FALSE(Level(0).IsFinishingStage);
  EXPECT_EQ(PlayerPos().z, standZ) << "the walk starts after the report, not before";
  // The end of the walk lies 2 past the stand: from z = 1 to z = 3 for this stage.
  ASSERT_GT(FramesUntil([&] { return !Player().IsSetPosition && PlayerPos().z == StageZ(0) + 2.0f; }), 0);
}

}  // namespace
