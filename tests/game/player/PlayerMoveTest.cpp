// The player's moves between stands: the straight and jumping curves, their length in time,
// queued moves, the 0.1 rule, strokes dropped while moving, and turning toward the enemy.
#include <algorithm>

#include "PlayerFixture.h"
#include "game/shared/MathUtility.h"
#include "game/ui/MenuGame.h"

namespace {

using namespace playertest;
using engine::Vector3;

// Each test starts from the level LoadPlain sets up, asks for a move with SetPosition and steps
// frames until IsSetPosition turns false. That flag is the tests' only sign that a move is
// running.
class PlayerMoveTest : public PlayerTest {
 protected:
  void SetUp() override { LoadPlain(); }
  // Frames from the request until the move has ended.
  int MoveFrames() {
    // Counts from the moment of the call, so call it straight after SetPosition; frames stepped in
    // between would be missing from the result.
    return FramesUntil([&] { return !Player().IsSetPosition; });
  }
};

TEST_F(PlayerMoveTest, BezierPointsClampAndPassThroughTheControlPointsHalfway) {
  const Vector3 p0(0), p1(0, 2, 5), p2(0, 0, 10);
  EXPECT_EQ(game::MathUtility::GetBezier(-1, p0, p1, p2), p0);
  EXPECT_EQ(game::MathUtility::GetBezier(2, p0, p1, p2), p2);
  // Halfway, the three points weigh 1/4, 1/2 and 1/4, so y = 0.5 * 2 = 1 and z = 0.5 * 5 + 0.25 *
  // 10 = 5. A control point 2 up therefore lifts the curve by only 1.
  EXPECT_EQ(game::MathUtility::GetBezier(0.5f, p0, p1, p2), Vector3(0, 1, 5));
}

TEST_F(PlayerMoveTest, AJumpTopsOneAboveTheStraightLineAndAWalkStaysOnIt) {
  for (bool jump : {false, true}) {
    SCOPED_TRACE(jump ? "jump" : "walk");
    // Read anew on each pass, because the jump starts where the walk ended.
    const Vector3 from = PlayerTransform().GetPosition();
    const Vector3 to = from + Vector3(0, 0, 10);
    Player().SetPosition(Marker(to), jump);
    EXPECT_TRUE(Player().IsSetPosition);
    EXPECT_EQ(PlayerTransform().GetPosition(), from) << "the first frame of a move leaves the player where it was";
    // Starts below the ground so that a walk's top of 0 has to come from a real frame and not from
    // the initial value.
    float top = -1, sideways = 0;
    while (Player().IsSetPosition) {
      Frame();
      top = std::max(top, PlayerTransform().GetPosition().y);
      sideways = std::max(sideways, std::abs(PlayerTransform().GetPosition().x));
    }
    EXPECT_NEAR(top, jump ? 1.0f : 0.0f, 1e-4f);
    EXPECT_EQ(sideways, 0.0f);
    EXPECT_EQ(PlayerTransform().GetPosition(), to);
  }
}

TEST_F(PlayerMoveTest, AMoveTakesATenthOfASecondPerUnitWithOrWithoutAJump) {
  struct Case {
    float distance;
    bool jump;
    int frames;  // at 60 frames per second
  };
  // 5 units take 0.5 s, or 30 frames, and 20 units take 2 s, or 120. The jump cases expect the
  // same counts, so the longer arc must not add time.
  for (const Case& c : {Case{5, false, 30}, Case{5, true, 30}, Case{20, false, 120}, Case{20, true, 120}}) {
    SCOPED_TRACE(testing::Message() << c.distance << (c.jump ? " jump" : " walk"));
    // Relative to where the last case ended, so that each case covers its full distance.
    const Vector3 to = PlayerTransform().GetPosition() + Vector3(c.distance, 0, 0);
    Player().SetPosition(Marker(to), c.jump);
    EXPECT_NEAR(MoveFrames(), c.frames, 1);
    EXPECT_EQ(PlayerTransform().GetPosition(), to);
  }
}

TEST_F(PlayerMoveTest, ASecondMoveWaitsForTheFirstAndStartsFromWhereItEnded) {
  // The first leg changes only z and the second only x, so a player cutting the corner shows up in
  // the coordinate that should hold still.
  const Vector3 a(0, 0, 5), b(5, 0, 5);
  Player().SetPosition(Marker(a), false);
  Player().SetPosition(Marker(b), false);
  // While the first runs, the player stays on the line to a.
  const int first = FramesUntil([&] {
    EXPECT_EQ(PlayerTransform().GetPosition().x, 0.0f);
    // Arrival is told by position here, since IsSetPosition also covers the second move. The exact
    // comparison needs the first move to land precisely on a.
    return PlayerTransform().GetPosition() == a;
  });
  EXPECT_NEAR(first, 30, 1);
  const int second = FramesUntil([&] {
    EXPECT_FLOAT_EQ(PlayerTransform().GetPosition().z, 5.0f) << "from a, along the line to b";
    return !Player().IsSetPosition;
  });
  // Five units are 30 frames again; the extra frame and the wider margin allow for the handover
  // between the moves.
  EXPECT_NEAR(second, 31, 2);
  EXPECT_EQ(PlayerTransform().GetPosition(), b);
}

TEST_F(PlayerMoveTest, AStandWithinATenthIsNotAMoveAndAMoveThereLaterEndsAtOnce) {
  // The offset is about 0.07 long, under the 0.1 limit, so the flag must still be false right
  // after the call.
  Player().SetPosition(Marker({0.05f, 0, 0.05f}), true);
  EXPECT_FALSE(Player().IsSetPosition);
  // Queued behind a move that ends on the same stand: nothing left to walk.
  const Vector3 a(0, 0, 3);
  Player().SetPosition(Marker(a), false);
  // At this call the player is still 3 units away, so closeness can't rule the move out yet; only
  // when its turn comes is the distance zero.
  Player().SetPosition(Marker(a), true);
  Frames(40);
  EXPECT_FALSE(Player().IsSetPosition);
  EXPECT_EQ(PlayerTransform().GetPosition(), a);
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(PlayerMoveTest, WhileMovingAStrokeIsDroppedButTheHandsStillReturn) {
  // Five units last about 30 frames and the stroke below uses only a few, so it begins and ends
  // inside the move.
  Player().SetPosition(Marker({0, 0, 5}), false);
  Frame();
  const Vector3 start = Player().mLeftHand->GetLocalPosition();
  for (int i = 0; i < 5; ++i) {
    Player().OnDrawing({1, 0});
    Frame();
  }
  EXPECT_GT(Player().mLeftHand->GetLocalPosition().x, start.x) << "the hands drift with the finger";
  Player().OnDrawEnd({{0, 0}, {0, 100}, {100, 100}});
  // No frame is stepped after OnDrawEnd, so the hands must be back by the time it returns.
  EXPECT_EQ(Player().mLeftHand->GetLocalPosition(), start);
  EXPECT_EQ(Player().mRightHand->GetLocalPosition(), Player().RightHandParentStartPos);
  EXPECT_FALSE(Player().IsBending) << "no cast sequence started";
}

// Has no SetUp of its own, because its test loads a level list with an enemy in it.
class PlayerTurnTest : public PlayerTest {};

TEST_F(PlayerTurnTest, ThePlayerTurnsTowardTheClosestEnemyAtHalfRateWhileCastingAndKeepsItsFacingWithoutOne) {
  auto levels = flowtest::LevelList(20);
  // One enemy, off to the side so that the player has to turn, and raised by 2 so that any tilt
  // toward it would show.
  levels[0].stages = {flowtest::StageSpec{{flowtest::EnemySpec{{4, 2, 3}}}}};
  Load(levels);
  game::MenuGame::instance->OnClick_Start();
  // The walk must be over as well, or the player's own movement would change the wanted direction
  // during the measurements.
  ASSERT_GT(FramesUntil([&] { return !Player().IsSetPosition && State() == game::GameState::GAME; }), 0);
  Frames(2);
  const Vector3 enemy = Enemy(0, 0, 0).GetTransform().GetPosition();
  for (bool casting : {false, true}) {
    SCOPED_TRACE(casting ? "casting" : "idle");
    Player().IsBending = casting;
    const engine::Quaternion before = PlayerTransform().GetRotation();
    const Vector3 here = PlayerTransform().GetPosition();
    Frame();
    const engine::Quaternion wanted = engine::Math::LookRotation({enemy.x - here.x, 0, enemy.z - here.z});
    // Each frame covers a fixed share of the remaining turn: 5 * 1/60, about 8%, when idle and
    // half of that while casting.
    const engine::Quaternion expected = engine::Math::Lerp(before, wanted, (casting ? 2.5f : 5.0f) * kFrame);
    EXPECT_LT(engine::Math::Angle(PlayerTransform().GetRotation(), expected), 0.01f);
    // Without this, a player already facing the enemy would pass the check above without turning
    // at all.
    EXPECT_GT(engine::Math::Angle(PlayerTransform().GetRotation(), before), 0.1f);
  }
  Player().IsBending = false;
  // With 11/12 of the angle left after each frame, 120 frames leave far less than the half degree
  // allowed.
  Frames(120);
  EXPECT_LT(engine::Math::Angle(PlayerTransform().GetRotation(),
                                engine::Math::LookRotation({enemy.x, 0, enemy.z - PlayerTransform().GetPosition().z})),
            0.5f)
      << "level: the enemy's height is ignored";

  Player().IsRotating = true;
  PlayerTransform().SetRotation(engine::Math::Identity);
  Frames(3);
  EXPECT_EQ(PlayerTransform().GetRotation(), engine::Math::Identity) << "IsRotating holds the facing";
  Player().IsRotating = false;

  // The rotation is still identity from the block above and IsRotating is off again, so only the
  // lack of a living enemy can hold it.
  Enemy(0, 0, 0).IsDead = true;
  Frames(3);
  EXPECT_EQ(PlayerTransform().GetRotation(), engine::Math::Identity) << "no living enemy: the facing stays";
}

}  // namespace
