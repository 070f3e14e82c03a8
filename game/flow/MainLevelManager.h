// The level catalogue: every level of the scene in hierarchy order, the mapping of the ever-
// growing saved level onto it, the boss cadence for the progress bar, the tutorial schedule
// and the timed finish of a level. Leans on LevelManager, CommonSaves and GameStateManager.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/shared/Manager.h"
#include "game/shared/eElementType.h"
#include "game/shared/eLevelType.h"

namespace game {

class LevelManager;

class MainLevelManager : public Manager<MainLevelManager> {
 public:
  // Past the end of the catalogue the game loops over this many last levels.
  static constexpr int kLoopLength = 20;

  engine::Ref<engine::Transform> LevelsParent;
  std::vector<engine::Ref<LevelManager>> Levels;
  engine::Ref<LevelManager> ActiveLevel;  // still the previous level between a reset and the next start
  int ActiveLevelUncroppedIndex = 0;      // saved level read at the last reset
  eElementType ActiveTutorial = eElementType::NONE;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

  // False when the scene's level data is too short to play; the reason has been logged.
  bool IsPlayable() const { return mPlayable; }

  void Initialize();
  // Hides the level just played and shows the one for the saved level.
  void Reset();
  void StartLevel();

  int GetCorrectLevel2(int level) const;
  int GetCorrectLevel(int level) const;
  // Shown (1-based) number of the first level of the current set of five.
  int GetStartOfSet();
  int GetNextBossLevel();
  bool HasBossLevel();
  int GetOldBossLevel();
  float GetProgress();
  // The kind of the catalogue entry an uncropped level plays (NORMAL when the catalogue is empty).
  eLevelType LevelTypeOf(int uncroppedLevel) const;
  // The element taught on this uncropped (0-based) level, NONE on every other: the schedule of
  // ElementRules.h.
  static eElementType GetTutorial(int uncroppedLevel);

  // A win or loss reported by the active level; dropped outside GAME.
  void OnLevelFinished(bool isWin);

 private:
  bool CheckLevels();
  bool IsBossLevel(int index) const;
  engine::TimedSequence IFinish(bool isWin);

  bool mPlayable = false;
};

}  // namespace game
