// The player: a pair of hands with a camera anchor that casts the drawn element, turns toward
// the closest enemy and moves from stand to stand. Filled in with the player subsystem; for now
// it places itself at each stand one frame after the request, in request order.
#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "game/drawing/IMenuGameObserver.h"

namespace game {

class PlayerController : public IMenuGameObserver {
 public:
  engine::Ref<engine::Transform> CameraPos;          // the camera rides on this anchor
  engine::Ref<engine::Transform> ElementsCreatePos;  // casting point
  bool IsSetPosition = false;                        // a move between stands is under way
  bool IsRotating = false;
  bool IsBending = false;
  bool BendEnabled = false;  // casting is allowed; cleared after a level's last stage

  void Fields(engine::FieldVisitor& v) override;

  // Right after the factory spawns the player.
  void Initialize();
  void StartPlayer() {}
  // Moves onto `target`'s position (no move within 0.1); a request made while another move
  // runs waits for it to end.
  void SetPosition(engine::Transform& target, bool jump);
  // Hit by a living enemy or an enemy's element: the level is lost.
  void OnFail();

  void OnDrawStart() override {}
  void OnDrawing(engine::Vector2) override {}
  void OnDrawEnd(std::vector<engine::Vector2>) override {}

 private:
  engine::Routine ISetPositionNew(engine::Vector3 pos, engine::Quaternion rot, bool jump);

  engine::Ref<engine::Transform> mTransform;
};

}  // namespace game
