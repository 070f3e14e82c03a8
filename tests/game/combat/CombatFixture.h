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
#include "../flow/FlowScene.h"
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

namespace combattest {

using nlohmann::json;
inline constexpr float kFrame = 1.0f / 60.0f;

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

class CombatTest : public ::testing::Test {
 public:
  CombatTest() : rt(Services(), {std::filesystem::path(SIGIL_SOURCE_DIR) / "assets", 1}) {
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

  // Twenty plain levels whose first has `stageObjects` in its first stage and nothing else;
  // `roots` join the scene's roots, and `edit` sees the scene text last. Runs the first frame,
  // so every start hook has run.
  void Load(const std::vector<json>& stageObjects, bool ground = true, const std::vector<json>& roots = {},
            const std::function<void(json&)>& edit = {}) {
    auto levels = flowtest::LevelList(20);
    levels[0].stages[0].enemies.clear();
    json scene = json::parse(flowtest::FlowScene(levels));
    scene["settings"] = {{"layers", {"OnlyGround"}}, {"physics", {{"only", {{"OnlyGround", {"Default"}}}}}}};
    for (auto& object : scene["objects"]) {
      if (object.contains("components"))
        for (auto& c : object["components"]) {
          const std::string type = c["type"];
          if (type == "FactoryPlayer") c["PrfPlayer"] = "Player";
          if (type == "FactoryEffect") c["prfConfetti"] = "Confetti";
          if (type == "FactoryMisc") c["prfMelted"] = "Melted", c["prfBurn"] = "Burn";
          if (type == "FactoryElement")
            c["PrfEarth"] = "Earth", c["PrfFire"] = "Fire", c["PrfWater"] = "Water", c["PrfAir"] = "Air",
            c["PrfElectiric"] = "Electiric", c["PrfEnemyFire"] = "EnemyFire", c["PrfEnemyWater"] = "EnemyWater",
            c["PrfEnemyAir"] = "EnemyAir";
        }
      if (object["name"] == "Levels")
        for (const auto& o : stageObjects) object["children"][0]["children"][0]["children"].push_back(o);
    }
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

  engine::Runtime rt;
};

}  // namespace combattest
