// The player: a pair of hands with a camera anchor that takes the draw surface's strokes,
// casts the element they name, turns toward the closest enemy and moves from stand to stand.
// Leans on the in-game screen, the camera rig, the element factory and the active level.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/drawing/IMenuGameObserver.h"
#include "game/shared/eElementType.h"

namespace game {

class PlayerController : public IMenuGameObserver {
 public:
  engine::Ref<engine::Transform> CameraPos;          // the camera rides on this anchor
  engine::Ref<engine::Transform> ElementsCreatePos;  // casting point: position, forward, parent
  engine::Ref<engine::Transform> mLeftHand;
  engine::Ref<engine::Transform> mRightHand;
  engine::Ref<engine::Animator> mLeftHandAnim;  // bool "Magic" while casting
  engine::Ref<engine::Animator> mRightHandAnim;
  bool IsSetPosition = false;  // a move between stands is under way
  bool IsRotating = false;     // template setting: no turning toward enemies while set
  bool IsBending = false;      // a cast sequence runs
  bool BendEnabled = false;    // casting is allowed; cleared after a level's last stage
  engine::Vector3 LeftHandParentStartPos{0};
  engine::Vector3 RightHandParentStartPos{0};

  void Fields(engine::FieldVisitor& v) override;

  // Right after the factory spawns the player: takes the strokes and the camera.
  void Initialize();
  void StartPlayer() {}
  // Moves onto `target`'s position at 10 units/s (no move within 0.1); a request made while
  // another move runs waits for it to end. The player keeps the facing the move leaves it with.
  void SetPosition(engine::Transform& target, bool jump);
  // Hit by a living enemy or an enemy's element: hands hidden, camera rolls, the level is lost.
  void OnFail();
  // Earth always; the others once their reward (items 0 to 3: fire, air, water, electric) is won.
  bool IsElementEnabled(eElementType type);
  // A finished stroke; dropped while moving or once casting is off. The cast's first step runs
  // inside this call.
  void Bend(std::vector<engine::Vector2> points);

  void OnDrawStart() override {}
  // The hands drift a little with the finger.
  void OnDrawing(engine::Vector2 direction) override;
  void OnDrawEnd(std::vector<engine::Vector2> drawed) override;
  // Not while moving between stands or once the level's last stage is done.
  bool CanCastNow() const override { return BendEnabled && !IsSetPosition; }

  void Update() override;

 private:
  // Classifies and, if the element is allowed and owned, casts it: draw area off, hands in
  // "Magic" for 1 s, draw area back on unless casting was switched off meanwhile.
  engine::TimedSequence IBend(std::vector<engine::Vector2> points);
  // Waits for a running move, then follows a straight or jumping curve to `pos`.
  engine::TimedSequence ISetPositionNew(engine::Vector3 pos, engine::Quaternion rot, bool jump);
  void SetMagic(bool on);

  engine::Ref<engine::Transform> mTransform;
};

}  // namespace game
