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
#include "support/FlowScene.h"
#include "support/RuntimeTest.h"
#include "support/ShippedAssets.h"

namespace playertest {

using sigiltest::kFrame;

// The player's five elements: the word of their gesture templates, their object template.
struct PlayerElement {
  const char* word;
  const char* prefab;
  game::eElementType type;
};
inline constexpr PlayerElement kPlayerElements[] = {{"earth", "Earth", game::eElementType::EARTH},
                                                    {"fire", "Fire", game::eElementType::FIRE},
                                                    {"water", "Water", game::eElementType::WATER},
                                                    {"air", "Air", game::eElementType::AIR},
                                                    {"electiric", "Electiric", game::eElementType::ELECTRIC}};

class PlayerTest : public sigiltest::RuntimeTest {
 public:
  PlayerTest() : RuntimeTest(sigiltest::FakesWithShippedResources(), sigiltest::ShippedOptions()) {
    engine::RegisterEngineModules(rt);
    game::RegisterGame(rt);
  }

  // The game scene of the flow tests with the shipped player, element and effect templates;
  // `extra` objects join its roots and `edit` may change the rest. Runs the first frame, so
  // every start hook has run.
  void Load(const std::vector<flowtest::LevelSpec>& levels, const nlohmann::json& extra = nlohmann::json::array(),
            const std::function<void(nlohmann::json&)>& edit = {}) {
    nlohmann::json scene = nlohmann::json::parse(flowtest::FlowScene(levels));
    flowtest::UseShippedTemplates(scene);
    flowtest::ComponentOf(scene, "Game", "FactoryThrowable")["PrfArrow"] = "Arrow";
    for (const auto& o : extra) scene["objects"].push_back(o);
    if (edit) edit(scene);
    rt.LoadSceneFromText(scene.dump(), "PlayerTest");
    Frame();
  }
  // Twenty plain levels: each has one stage with one enemy three ahead of its stand.
  void LoadPlain(const nlohmann::json& extra = nlohmann::json::array()) { Load(flowtest::LevelList(20), extra); }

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
};

}  // namespace playertest
