// A runtime with every engine module and the game, fake services and the shipped assets, for
// the combat tests: the flow tests' game scene with the shipped templates in the factories, a
// ground, the shape sprites, and the objects a test places in the first stage of level 1.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/DeviceFeedback.h"
#include "engine/services/Resources.h"
#include "game/GameModule.h"
#include "game/combat/BaseAi.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/flow/StageController.h"
#include "game/player/BaseElement.h"
#include "game/player/FactoryElement.h"
#include "game/player/FactoryPlayer.h"
#include "game/player/PlayerController.h"
#include "game/ui/MenuGame.h"
#include "support/FlowScene.h"
#include "support/RuntimeTest.h"
#include "support/ShippedAssets.h"

namespace combattest {

using nlohmann::json;
using sigiltest::kFrame;

// The first stage of level 1 stands at z = 1: objects placed in it are local to that.
inline constexpr float kStageZ = 1.0f;

// An object of the stage made from a shipped template, with overrides; enemies are placed
// facing the player (down -z), as a level would have them.
inline json Placed(const std::string& prefab, const std::string& name, engine::Vector3 local,
                   const json& set = json::object(), float yaw = 180) {
  json o = {{"prefab", prefab}, {"name", name}, {"position", {local.x, local.y, local.z}}, {"rotation", {0, yaw, 0}}};
  if (!set.empty()) o["set"] = set;
  return o;
}

class CombatTest : public sigiltest::RuntimeTest {
 public:
  CombatTest() : RuntimeTest(sigiltest::FakesWithShippedResources(), sigiltest::ShippedOptions()) {
    engine::RegisterEngineModules(rt);
    game::RegisterGame(rt);
  }

  // Twenty plain levels whose first has `stageObjects` in its first stage and nothing else;
  // `roots` join the scene's roots, and `edit` sees the scene text last. Runs the first frame,
  // so every start hook has run.
  void Load(const std::vector<json>& stageObjects, bool ground = true, const std::vector<json>& roots = {},
            const std::function<void(json&)>& edit = {}) {
    auto levels = flowtest::LevelList(20);
    levels[0].stages[0].enemies.clear();
    json scene = json::parse(flowtest::FlowScene(levels));
    flowtest::UseShippedTemplates(scene);
    json& elements = flowtest::ComponentOf(scene, "Game", "FactoryElement");
    elements["PrfEnemyFire"] = "EnemyFire", elements["PrfEnemyWater"] = "EnemyWater",
    elements["PrfEnemyAir"] = "EnemyAir";
    for (auto& object : scene["objects"])
      if (object["name"] == "Levels")
        for (const auto& o : stageObjects) object["children"][0]["children"][0]["children"].push_back(o);
    if (ground)
      scene["objects"].push_back({{"name", "Ground"},
                                  {"position", {0, -0.5, 0}},
                                  {"components", {{{"type", "BoxCollider"}, {"size", {80, 1, 80}}}}}});
    scene["objects"].push_back({{"name", "Globals"}, {"components", {{{"type", "Globals"}}}}});
    for (const auto& o : roots) scene["objects"].push_back(o);
    if (edit) edit(scene);
    rt.LoadSceneFromText(scene.dump(), "CombatTest");
    Frame();
  }

  engine::Scene& Scene() { return *rt.GetScene(); }
  engine::GameObject& Find(const std::string& name) {
    engine::GameObject* o = Scene().Find(name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
  }
  template <class T>
  T& Get(const std::string& name) {
    T* c = Find(name).GetComponent<T>();
    if (!c) throw std::runtime_error(name + " has no such component");
    return *c;
  }

  // The play run of level 1: the player walks to the first stand and its enemies wake.
  void StartGame() { game::MenuGame::instance->OnClick_Start(); }
  game::PlayerController& Player() { return *game::FactoryPlayer::instance->ActivePlayer; }
  // OnFail hides the hands: the one mark a lost level leaves on the player.
  bool PlayerFailed() { return !Player().mLeftHand->GetGameObject().IsActiveSelf(); }
  game::LevelManager& Level() { return *game::MainLevelManager::instance->Levels.at(0); }

  // A cast as the player makes it: from its casting point, along its forward, owned by it.
  engine::Ref<game::BaseElement> PlayerCast(game::eElementType type) {
    engine::Transform& cast = *Player().ElementsCreatePos;
    return game::FactoryElement::instance->Bend(type, cast.GetPosition(), cast.Forward(), &cast, game::eOwner::PLAYER);
  }
  // A bare element of `type` at a world position: for hits called by hand.
  game::BaseElement& Stub(game::eElementType type, engine::Vector3 at, game::eOwner owner = game::eOwner::PLAYER) {
    engine::GameObject& o = Scene().CreateGameObject("Stub");
    o.GetTransform().SetPosition(at);
    auto* e = o.AddComponent<game::BaseElement>();
    e->ElementType = type;
    e->Owner = owner;
    return *e;
  }

  std::size_t Haptics() { return static_cast<engine::RecordingDeviceFeedback&>(*rt.GetServices().device).haptics; }
  std::size_t Exceptions() { return rt.GetLog().Count("Exception"); }
};

}  // namespace combattest
