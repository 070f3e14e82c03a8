// A runtime with the game registered and fake services, for the game-flow tests: loads a
// scene from FlowScene, steps fixed frames and reads back what the fakes recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/MemoryPreferences.h"
#include "game/GameModule.h"
#include "game/combat/BaseAi.h"
#include "game/flow/CommonSaves.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/flow/StageController.h"
#include "game/player/FactoryPlayer.h"
#include "game/player/PlayerController.h"
#include "support/FlowScene.h"
#include "support/RuntimeTest.h"

namespace flowtest {

using sigiltest::kFrame;

class FlowTest : public sigiltest::RuntimeTest {
 public:
  FlowTest() {
    game::RegisterGame(rt);
    rt.Prefabs().Add("FlowTestPlayer", kPlayerTemplate);
    rt.Prefabs().Add("FlowTestConfetti", kConfettiTemplate);
  }

  // Loads the scene and runs its first frame, so every start hook has run.
  void Load(const std::vector<LevelSpec>& levels) {
    rt.LoadSceneFromText(FlowScene(levels), "FlowTest");
    Frame();
  }
  engine::MemoryPreferences& Prefs() { return static_cast<engine::MemoryPreferences&>(rt.GetPreferences()); }
  engine::RecordingPublisherSdk& Publisher() {
    return static_cast<engine::RecordingPublisherSdk&>(*rt.GetServices().publisher);
  }
  engine::RecordingDeviceFeedback& Device() {
    return static_cast<engine::RecordingDeviceFeedback&>(*rt.GetServices().device);
  }
  void SetSavedLevel(int level) { Prefs().SetInt("PREF_CURRENT_LEVEL", level); }
  int SavedLevel() { return Prefs().GetInt("PREF_CURRENT_LEVEL", 0); }

  game::MainLevelManager& Catalogue() { return *game::MainLevelManager::instance; }
  game::LevelManager& Level(int i) { return *Catalogue().Levels.at(i); }
  game::StageController& Stage(int level, int stage) { return *Level(level).mStages.at(stage); }
  game::BaseAi& Enemy(int level, int stage, int enemy) { return *Stage(level, stage).mAi.at(enemy); }
  game::PlayerController& Player() { return *game::FactoryPlayer::instance->ActivePlayer; }
  engine::Vector3 PlayerPos() { return Player().GetTransform().GetPosition(); }
  game::GameState State() { return game::GameStateManager::GAME_STATE; }
  engine::GameObject& Find(const std::string& name) {
    engine::GameObject* o = rt.GetScene()->Find(name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
  }
  // The index of the one level whose object is shown, or -1 when none or several are.
  int ShownLevel() {
    int shown = -1;
    for (int i = 0; i < static_cast<int>(Catalogue().Levels.size()); ++i)
      if (Level(i).GetGameObject().IsActiveSelf()) {
        if (shown != -1) return -1;
        shown = i;
      }
    return shown;
  }
};

}  // namespace flowtest
