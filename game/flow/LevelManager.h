// One level of the catalogue: its stages in hierarchy order, its environment objects and its
// end marker. Walks the player from stage to stage and reports the win to the catalogue; also
// answers the player's aim and progress questions.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/shared/eLevelType.h"

namespace game {

class StageController;
class LevelEnd;
class BaseEnv;

class LevelManager : public engine::Component {
 public:
  using eLevelType = game::eLevelType;

  engine::Ref<LevelEnd> mLevelEnd;
  std::vector<engine::Ref<StageController>> mStages;
  std::vector<engine::Ref<BaseEnv>> mEnv;
  int Index = 0;
  bool UseGlobalFog = true;
  bool IsFinishingStage = false;
  bool StartWithJump = false;
  eLevelType LevelType = eLevelType::NORMAL;
  engine::Ref<StageController> mActiveStage;
  float PlayerPosICurrentLevel = 0;

  void Fields(engine::FieldVisitor& v) override;

  // Once per scene start, while the catalogue holds the level active; appends to the lists.
  void Initialize(int index);
  void StartLevel();
  void Reset();

  engine::Vector3 GetLastStagePosition() const;
  // The closest living enemy of the current stage; the zero vector means no target.
  engine::Vector3 GetClosestActiveEnemy(const engine::Vector3& pos) const;

  // From a stage's end check; dropped outside GAME or while a stage change runs.
  void OnStageFinished(engine::Ref<StageController> finishedStage);
  void OnLevelFinished(bool isWin);

 private:
  engine::TimedSequence IStageFinished(engine::Ref<StageController> finishedStage);
};

}  // namespace game
