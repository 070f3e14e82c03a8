// The publisher hook: level started, completed and failed, reported with the number the player
// sees (the 0-based level + 1); logs the advertising id before the first frame. Leans on the
// engine's publisher SDK service.
#pragma once

#include "engine/core/Component.h"

namespace game {

class TamberSdkIntegration : public engine::Component {
 public:
  static inline TamberSdkIntegration* instance = nullptr;

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  // All three take the 0-based uncropped level; a run sends one start, then one completion
  // or one failure, with the same number.
  void OnLevelStarted(int index);
  void OnLevelCompleted(int index);
  void OnLevelFailed(int index);
};

}  // namespace game
