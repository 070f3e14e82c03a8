// One fighting position of a level: where the player stands, where it leaves, and the enemies
// and traps that must be beaten before the level moves on. Polls them on alternate frames.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class BaseAi;
class BaseTrap;

class StageController : public engine::Component {
 public:
  engine::Ref<engine::Transform> mTransform;
  engine::Ref<engine::GameObject> StandSign;  // hidden; only its pose is used
  engine::Ref<engine::GameObject> OutSign;    // hidden; only its pose is used
  bool JumpAtEnd = false;
  std::vector<engine::Ref<BaseAi>> mAi;
  std::vector<engine::Ref<BaseTrap>> mTraps;
  int Index = 0;

  void Fields(engine::FieldVisitor& v) override;

  void Initialize(int index);
  // Wakes the enemies and starts the end check, whose first look is in this frame.
  void Activate();
  void Deactivate();
  void Reset();

 private:
  engine::TimedSequence ICheckEnd();
};

}  // namespace game
