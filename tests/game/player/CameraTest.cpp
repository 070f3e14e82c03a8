// The camera rig around a lost level: the fail path hides the hands and rolls the camera; a
// reset puts it back at its start pose exactly and the next player carries the same offset.
#include "PlayerFixture.h"
#include "game/player/CameraManager.h"
#include "game/ui/MenuGame.h"

namespace {

using namespace playertest;
using engine::Quaternion;
using engine::Vector3;

class CameraTest : public PlayerTest {
 protected:
  void SetUp() override { LoadPlain(); }
  engine::Transform& Camera() { return game::CameraManager::instance->GetTransform(); }
};

TEST_F(CameraTest, ALostLevelHidesTheHandsAndRollsTheCameraUntilAResetRestoresItsStartPoseAndOffset) {
  const Vector3 startPosition = game::CameraManager::instance->StartPosition;
  const Quaternion startRotation = game::CameraManager::instance->StartRotation;
  ASSERT_EQ(Camera().GetParent(), Player().CameraPos.Get()) << "the first player took the camera";
  const Vector3 offset = Camera().GetLocalPosition();
  const Quaternion offsetRotation = Camera().GetLocalRotation();

  game::MenuGame::instance->OnClick_Start();
  Frames(20);  // on the way to the first stand, turning
  Player().OnFail();
  game::CameraManager::instance->SetLocalDeadAngle();  // a second roll toward the same pose
  EXPECT_FALSE(Player().mLeftHand->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(Player().mRightHand->GetGameObject().IsActiveSelf());
  EXPECT_EQ(State(), game::GameState::MENU) << "the level was lost in the frame of the hit";
  Frames(60);
  EXPECT_LT(engine::Math::Angle(Camera().GetRotation(), engine::Math::Euler(0, 0, 30)), 0.01f)
      << "world forward, rolled 30 degrees, whatever the player faced";
  EXPECT_EQ(Camera().GetParent(), Player().CameraPos.Get()) << "still riding on the player";

  // The rig's own reset, mid-roll: the start pose exactly, unparented, and the roll is over.
  game::CameraManager::instance->Reset();
  EXPECT_EQ(Camera().GetPosition(), startPosition);
  EXPECT_EQ(Camera().GetRotation(), startRotation);
  EXPECT_EQ(Camera().GetParent(), nullptr);
  Frames(5);
  EXPECT_EQ(Camera().GetRotation(), startRotation) << "no roll runs on";

  // The game reset: a new player takes the camera with the offset the first one had.
  game::CameraManager::instance->SetLocalDeadAngle();
  engine::Ref<game::PlayerController> old = &Player();
  game::GameStateManager::instance->Reset();
  EXPECT_NE(&Player(), old.Get());
  Frame();
  EXPECT_FALSE(old);
  ASSERT_TRUE(game::CameraManager::instance) << "the camera did not go with the old player";
  Frames(5);
  EXPECT_EQ(Camera().GetParent(), Player().CameraPos.Get());
  EXPECT_TRUE(engine::Math::Approximately(Camera().GetLocalPosition(), offset));
  EXPECT_LT(engine::Math::Angle(Camera().GetLocalRotation(), offsetRotation), 1e-3f);
  EXPECT_LT(engine::Math::Angle(Camera().GetRotation(), startRotation), 1e-3f) << "the reset ended that roll too";
  EXPECT_TRUE(Player().mLeftHand->GetGameObject().IsActiveSelf()) << "the new player has its hands";
  EXPECT_EQ(Exceptions(), 0u);
}

}  // namespace
