// A runtime with every engine module and the game registered, fake services and the shipped
// assets, for the player and spell tests: loads the flow tests' game scene with the shipped
// templates in the factories and the debris layer in the physics settings, and steps frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "../flow/FlowScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/MemoryPreferences.h"
#include "game/GameModule.h"
#include "game/combat/BaseAi.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/flow/StageController.h"
#include "game/player/FactoryElement.h"
#include "game/player/FactoryPlayer.h"
#include "game/player/PlayerController.h"

namespace playertest {

inline constexpr float kFrame = 1.0f / 60.0f;

// Debris meets only the ground: everything else in these scenes is on Default.
inline nlohmann::json PhysicsSettings() {
  return {{"layers", {"OnlyGround"}}, {"physics", {{"only", {{"OnlyGround", {"Default"}}}}}}};
}

class PlayerTest : public ::testing::Test {
 public:
  PlayerTest() : rt(Services(), {std::filesystem::path(SIGIL_SOURCE_DIR) / "assets", 1}) {
    engine::RegisterEngineModules(rt);
    game::RegisterGame(rt);
  }

  // Recording fakes, with the shipped text assets (the gesture templates) read from disk.
  static engine::Services Services() {
    engine::Services s = engine::Services::Fakes();
    s.resources =
        std::make_unique<engine::FolderResources>(std::filesystem::path(SIGIL_SOURCE_DIR) / "assets/Resources");
    return s;
  }

  // The game scene of the flow tests with the shipped player, element and effect templates;
  // `extra` objects join its roots and `edit` may change the rest. Runs the first frame, so
  // every start hook has run.
  void Load(const std::vector<flowtest::LevelSpec>& levels, const nlohmann::json& extra = nlohmann::json::array(),
            const std::function<void(nlohmann::json&)>& edit = {}) {
    nlohmann::json scene = nlohmann::json::parse(flowtest::FlowScene(levels));
    scene["settings"] = PhysicsSettings();
    for (auto& object : scene["objects"]) {
      if (!object.contains("components")) continue;
      for (auto& c : object["components"]) {
        const std::string type = c["type"];
        if (type == "FactoryPlayer") c["PrfPlayer"] = "Player";
        if (type == "FactoryEffect") c["prfConfetti"] = "Confetti";
        if (type == "FactoryMisc") c["prfMelted"] = "Melted", c["prfBurn"] = "Burn";
        if (type == "FactoryThrowable") c["PrfArrow"] = "Arrow";
        if (type == "FactoryElement")
          c["PrfEarth"] = "Earth", c["PrfFire"] = "Fire", c["PrfWater"] = "Water", c["PrfAir"] = "Air",
          c["PrfElectiric"] = "Electiric";
      }
    }
    for (const auto& o : extra) scene["objects"].push_back(o);
    if (edit) edit(scene);
    rt.LoadSceneFromText(scene.dump(), "PlayerTest");
    Frame();
  }
  // Twenty plain levels: each has one stage with one enemy three ahead of its stand.
  void LoadPlain(const nlohmann::json& extra = nlohmann::json::array()) { Load(flowtest::LevelList(20), extra); }

  void Frame() { rt.Step(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Steps until `done` holds (checked after each frame); the number of frames it took, or -1.
  template <class F>
  int FramesUntil(F done, int limit = 1200) {
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (done()) return i;
    }
    return -1;
  }
  double Now() { return rt.GetClock().Time(); }

  engine::Scene& Scene() { return *rt.GetScene(); }
  engine::RecordingDeviceFeedback& Device() {
    return static_cast<engine::RecordingDeviceFeedback&>(*rt.GetServices().device);
  }
  engine::MemoryPreferences& Prefs() { return static_cast<engine::MemoryPreferences&>(rt.GetPreferences()); }
  void SetSavedLevel(int level) { Prefs().SetInt("PREF_CURRENT_LEVEL", level); }
  game::MainLevelManager& Catalogue() { return *game::MainLevelManager::instance; }
  game::LevelManager& Level(int i) { return *Catalogue().Levels.at(i); }
  game::BaseAi& Enemy(int level, int stage, int enemy) { return *Level(level).mStages.at(stage)->mAi.at(enemy); }
  game::PlayerController& Player() { return *game::FactoryPlayer::instance->ActivePlayer; }
  engine::Transform& PlayerTransform() { return Player().GetTransform(); }
  game::FactoryElement& Elements() { return *game::FactoryElement::instance; }
  game::GameState State() { return game::GameStateManager::GAME_STATE; }
  // A bare marker object at a world position, as the level's stand signs are.
  engine::Transform& Marker(const engine::Vector3& position) {
    engine::GameObject& o = Scene().CreateGameObject("Marker");
    o.GetTransform().SetPosition(position);
    return o.GetTransform();
  }
  engine::GameObject& Find(const std::string& name) {
    engine::GameObject* o = Scene().Find(name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
  }
  std::size_t Exceptions() { return rt.GetLog().Count("Exception"); }

  engine::Runtime rt;
};

}  // namespace playertest
