// The player's casting, turning, moves and fail path; it leans on the in-game screen, the
// rewards, haptics, the camera rig, the element factory and the catalogue's active level.
#include "game/player/PlayerController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/player/CameraManager.h"
#include "game/player/FactoryElement.h"
#include "game/shared/MathUtility.h"
#include "game/ui/HitFeel.h"
#include "game/ui/InGameAudioControl.h"
#include "game/ui/MenuGame.h"
#include "game/ui/RewardManager.h"
#include "game/ui/StrokeAnswer.h"
#include "game/ui/Utility.h"

namespace game {

namespace {
// Turns finished strokes into element casts and moves and turns the player between them. A stroke
// passes from OnDrawEnd through Bend to the IBend sequence, which classifies it and either casts
// through FactoryElement or answers with a fizzle. SetPosition hands moves to ISetPositionNew, and
// IsSetPosition, set while one runs, holds back new casts and the turning in Update. Initialize
// has to run first, since it fills mTransform, stores the hands' rest positions and enables
// casting.
constexpr float kTurnRate = 5;  // per second, toward the closest enemy
constexpr float kTurnRateCasting = 2.5f;
constexpr float kMoveTurnRate = 6;  // per second, toward the stand while moving
constexpr float kMoveSpeed = 10;    // units of straight-line distance per second
constexpr float kJumpLift = 2;      // control point lift: the arc tops 1 above the line
constexpr float kHandDrift = 0.2f;
}  // namespace

void PlayerController::Fields(engine::FieldVisitor& v) {
  IMenuGameObserver::Fields(v);
  v("CameraPos", CameraPos);
  v("ElementsCreatePos", ElementsCreatePos);
  v("mLeftHand", mLeftHand);
  v("mRightHand", mRightHand);
  v("mLeftHandAnim", mLeftHandAnim);
  v("mRightHandAnim", mRightHandAnim);
  v("IsRotating", IsRotating);
}

void PlayerController::Initialize() {
  mTransform = &GetTransform();
  MenuGame::instance->mObserver = this;  // the newest player always takes the strokes
  CameraManager::instance->SetTarget(CameraPos ? *CameraPos : *mTransform);
  BendEnabled = true;
  // Hands are optional: a bare template (a test stand-in) still plays.
  if (mLeftHand) LeftHandParentStartPos = mLeftHand->GetLocalPosition();
  // The rest positions are taken before any stroke can shift the hands; OnDrawEnd puts them back
  // here, so drift does not build up from stroke to stroke.
  if (mRightHand) RightHandParentStartPos = mRightHand->GetLocalPosition();
}

void PlayerController::Update() {
  const GameState state = GameStateManager::GAME_STATE;
  if (state == GameState::MENU) return;
  LevelManager* level = MainLevelManager::instance->ActiveLevel.Get();
  if (!level) return;
  engine::Transform& self = GetTransform();
  const engine::Vector3 position = self.GetPosition();
  const float endZ = level->GetLastStagePosition().z;
  // Progress is the share of the way to the last stage: z 15 of 60 gives 0.25. It is updated in
  // every state but MENU, also during moves, and an end at z 0 is skipped to avoid dividing by
  // zero.
  if (endZ != 0) MenuGame::instance->SetOffsetOffProgress(position.z / endZ);

  if (state != GameState::GAME || IsSetPosition || IsRotating) return;
  const engine::Vector3 target = level->GetClosestActiveEnemy(position);
  // A zero vector is read as no enemy to face.
  if (engine::Math::Approximately(target, engine::Vector3(0))) return;
  engine::Vector3 look = target - position;
  // Dropping the height keeps the player level, turning by yaw alone toward higher or lower
  // enemies.
  look.y = 0;
  if (engine::Math::Approximately(look, engine::Vector3(0))) return;  // straight above: no heading to take
  const float k = IsBending ? kTurnRateCasting : kTurnRate;
  // Each frame closes a share of the remaining angle, so the turn eases out: at 0.02 s a frame
  // that is 0.1, or 0.05 while casting.
  self.SetRotation(engine::Math::Lerp(self.GetRotation(), engine::Math::LookRotation(look), k * DeltaTime()));
}

void PlayerController::OnDrawing(engine::Vector2 direction) {
  const engine::Vector3 drift = engine::Vector3(direction.x, direction.y, 0) * kHandDrift * DeltaTime();
  if (mLeftHand) mLeftHand->Translate(drift, engine::Space::Self);
  if (mRightHand) mRightHand->Translate(drift, engine::Space::Self);
}

void PlayerController::OnDrawEnd(std::vector<engine::Vector2> drawed) {
  // The hands return to rest before the stroke is judged, so a refused stroke resets them too.
  if (mLeftHand) mLeftHand->SetLocalPosition(LeftHandParentStartPos);
  if (mRightHand) mRightHand->SetLocalPosition(RightHandParentStartPos);
  Bend(std::move(drawed));
}

void PlayerController::Bend(std::vector<engine::Vector2> points) {
  if (BendEnabled && !IsSetPosition)
    StartSequence(IBend(std::move(points)));
  else
    AnswerFizzle(GetRuntime(), eFizzle::NOT_NOW);
}

bool PlayerController::IsElementEnabled(eElementType type) {
  if (type == eElementType::EARTH) return true;
  const int item = RewardManager::IndexOf(type);
  // A negative index means no reward unlocks this type, so it stays locked.
  if (item < 0) return false;
  const auto& rewards = RewardManager::instance->RewardsItems;
  // The scene may list fewer rewards than there are elements: with three listed, item 3 is logged
  // and refused instead of read past the end.
  if (item >= static_cast<int>(rewards.size())) {
    GetRuntime().GetLog().Write("PlayerController: RewardManager lists " + std::to_string(rewards.size()) +
                                " rewards; the element of reward " + std::to_string(item) +
                                " stays locked until the scene lists four");
    return false;
  }
  return rewards[item].isFinished();
}

void PlayerController::SetMagic(bool on) {
  if (mLeftHandAnim) mLeftHandAnim->SetBool("Magic", on);
  if (mRightHandAnim) mRightHandAnim->SetBool("Magic", on);
}

engine::TimedSequence PlayerController::IBend(std::vector<engine::Vector2> points) {
  IsBending = true;
  const eElementType type = MathUtility::GetType(points);
  const eElementType tutorial = MainLevelManager::instance->ActiveTutorial;
  // A tutorial narrows the choice but does not grant the element: during a FIRE tutorial an EARTH
  // stroke is answered with TUTORIAL, and a FIRE stroke whose reward is not won with NOT_OWNED.
  const bool casts =
      type != eElementType::NONE && (tutorial == eElementType::NONE || tutorial == type) && IsElementEnabled(type);
  if (casts) {
    Utility::instance->Haptic(2, false);
    MenuGame::instance->SetDrawArea(false);
    // Without a casting point the element leaves from the player itself.
    engine::Transform& from = ElementsCreatePos ? *ElementsCreatePos : *mTransform;
    // The casting point serves twice, as the starting pose and as the parent handed to the
    // factory.
    FactoryElement::instance->Bend(type, from.GetPosition(), from.Forward(), &from, eOwner::PLAYER);
    const std::string element(engine::EnumNames<eElementType>::values[static_cast<int>(type)]);
    GetRuntime().GetLog().Write("cast: " + element);
    std::string cue = "cast_";
    // Shifts capitals to lower case, so EARTH gives "cast_earth". The arithmetic holds only for A
    // to Z; any other character in an element name would be altered.
    for (char c : element) cue += static_cast<char>(c - 'A' + 'a');
    InGameAudioControl::Cue(cue);
    SetMagic(true);
    co_await engine::WaitForSeconds(1);
    SetMagic(false);
  } else if (type == eElementType::NONE) {
    AnswerFizzle(GetRuntime(), eFizzle::NOT_RECOGNISED);
  } else if (tutorial != eElementType::NONE && tutorial != type) {
    AnswerFizzle(GetRuntime(), eFizzle::TUTORIAL, tutorial);
  } else {
    AnswerFizzle(GetRuntime(), eFizzle::NOT_OWNED, type);
  }
  // Reached after a cast and after every fizzle. BendEnabled is read again here because it may
  // have been cleared during the one-second wait.
  if (BendEnabled) MenuGame::instance->SetDrawArea(true);  // after the last stage it stays off
  IsBending = false;
  co_await engine::NextFrame();
}

void PlayerController::SetPosition(engine::Transform& target, bool jump) {
  // The distance is checked when the move is requested, not when a queued one begins. Position and
  // rotation are passed by value, so the sequence does not depend on the target afterwards.
  if (engine::Math::Distance(GetTransform().GetPosition(), target.GetPosition()) > 0.1f)
    StartSequence(ISetPositionNew(target.GetPosition(), target.GetRotation(), jump));
}

engine::TimedSequence PlayerController::ISetPositionNew(engine::Vector3 pos, engine::Quaternion, bool jump) {
  // Moves queue here in the order they first find the way clear.
  while (IsSetPosition) co_await engine::NextFrame();
  // Set with no wait after the loop sees the way clear, so two queued moves cannot both get
  // through.
  IsSetPosition = true;
  engine::Transform& self = GetTransform();
  // Read after the wait, so a queued move starts where the previous one ended.
  const engine::Vector3 p0 = self.GetPosition();
  const engine::Vector3 p2 = pos;
  engine::Vector3 p1 = (p0 + p2) / 2.0f;
  // At t 0.5 the control point weighs one half, so a lift of 2 raises the path by 1. Without the
  // lift it sits midway and the curve is a straight line at even speed.
  if (jump) p1.y += kJumpLift;
  const float distance = engine::Math::Distance(p0, p2);
  float t = 0;
  do {
    const engine::Vector3 heading = pos - self.GetPosition();
    // On the target there is no direction to look along, so the facing is kept.
    if (!engine::Math::Approximately(heading, engine::Vector3(0)))
      self.SetRotation(
          engine::Math::Lerp(self.GetRotation(), engine::Math::LookRotation(heading), kMoveTurnRate * DeltaTime()));
    self.SetPosition(MathUtility::GetBezier(t, p0, p1, p2));
    // A queued move may find itself already there: it ends after its first frame.
    t = distance > 0 ? t + DeltaTime() * kMoveSpeed / distance : 1;
    co_await engine::NextFrame();
  } while (t < 1);
  // The loop leaves once t reaches 1 without placing that point, so the exact landing is set here.
  self.SetPosition(pos);
  IsSetPosition = false;
  co_await engine::NextFrame();
}

void PlayerController::OnFail() {
  HitFeel::PlayerStruck(GetScene());
  if (mLeftHand) mLeftHand->GetGameObject().SetActive(false);
  if (mRightHand) mRightHand->GetGameObject().SetActive(false);
  CameraManager::instance->SetLocalDeadAngle();
  // Before the first run there is no level to lose.
  if (LevelManager* level = MainLevelManager::instance->ActiveLevel.Get()) level->OnLevelFinished(false);
}

}  // namespace game
