// The publisher hook: level started, completed and failed, reported with the number the player
// sees (the 0-based level + 1); logs the advertising id before the first frame. Leans on the
// engine's publisher SDK service.
#pragma once

#include "engine/core/Component.h"
#include "game/shared/Manager.h"

namespace game {

class TamberSdkIntegration : public Manager<TamberSdkIntegration> {
 public:
  void Start() override;

  // All three take the 0-based uncropped level; a run sends one start, then one completion
  // or one failure, with the same number.
  void OnLevelStarted(int index);
  void OnLevelCompleted(int index);
  void OnLevelFailed(int index);
};

}  // namespace game
