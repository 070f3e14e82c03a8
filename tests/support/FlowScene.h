// A game scene written as JSON text for the flow, combat, player and screen tests: the managers,
// a four-panel canvas, a camera and a catalogue of levels laid out from a short description, and
// the shipped templates put into its factories.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace flowtest {

struct EnemySpec {
  engine::Vector3 position{0, 0, 3};  // local to its stage
  float lifeTime = -1;                // < 0: a plain BaseAi that only a test kills
  bool reachesPlayer = false;
};

struct StageSpec {
  std::vector<EnemySpec> enemies{EnemySpec{}};
  int traps = 0;
  bool jumpAtEnd = false;
};

struct LevelSpec {
  std::string type = "NORMAL";
  std::vector<StageSpec> stages{StageSpec{}};
  bool startWithJump = false;
  bool useGlobalFog = true;
};

// Stage k of every level stands at z = 2k + 1 and leaves half a unit further on; the level
// ends 2 beyond its last stage. Short walks keep a real walking player quick.
inline float StageZ(int k) { return 2.0f * k + 1.0f; }
inline float OutZ(int k) { return StageZ(k) + 0.5f; }

inline std::vector<LevelSpec> LevelList(int n, int bossEvery = 5) {
  std::vector<LevelSpec> levels(n);
  for (int i = 0; i < n; ++i)
    if (bossEvery > 0 && i % bossEvery == bossEvery - 1) levels[i].type = "BOSS";
  return levels;
}

inline nlohmann::json Vec(const engine::Vector3& v) { return {v.x, v.y, v.z}; }

inline nlohmann::json LevelObject(int i, const LevelSpec& spec) {
  using nlohmann::json;
  const std::string id = "L" + std::to_string(i);
  json children = json::array();
  for (int k = 0; k < static_cast<int>(spec.stages.size()); ++k) {
    const StageSpec& st = spec.stages[k];
    const std::string sid = id + "s" + std::to_string(k);
    json stage = {{"name", "Stage" + std::to_string(k)},
                  {"id", sid},
                  {"position", {0, 0, StageZ(k)}},
                  {"components",
                   {{{"type", "StageController"},
                     {"StandSign", sid + "stand"},
                     {"OutSign", sid + "out"},
                     {"JumpAtEnd", st.jumpAtEnd}}}},
                  {"children",
                   {{{"name", "StandSign"}, {"id", sid + "stand"}},
                    {{"name", "OutSign"}, {"id", sid + "out"}, {"position", {0, 0, 0.5}}}}}};
    for (std::size_t e = 0; e < st.enemies.size(); ++e) {
      const EnemySpec& en = st.enemies[e];
      json c = en.lifeTime < 0
                   ? json{{"type", "BaseAi"}}
                   : json{{"type", "TimedDummyEnemy"}, {"LifeTime", en.lifeTime}, {"ReachesPlayer", en.reachesPlayer}};
      stage["children"].push_back({{"name", "Enemy" + std::to_string(e)},
                                   {"tag", "Enemy"},
                                   {"position", Vec(en.position)},
                                   {"components", {c}}});
    }
    for (int t = 0; t < st.traps; ++t)
      stage["children"].push_back({{"name", "Trap" + std::to_string(t)}, {"components", {{{"type", "BaseTrap"}}}}});
    children.push_back(stage);
  }
  const float endZ = StageZ(static_cast<int>(spec.stages.size()) - 1) + 2.0f;
  children.push_back({{"name", "LevelEnd"},
                      {"id", id + "end"},
                      {"position", {0, 0, endZ}},
                      {"components", {{{"type", "LevelEnd"}, {"StandSign", id + "endsign"}}}},
                      {"children", {{{"name", "EndSign"}, {"id", id + "endsign"}}}}});
  return {{"name", "Level" + std::to_string(i + 1)},
          {"id", id},
          {"active", false},
          {"components",
           {{{"type", "LevelManager"},
             {"mLevelEnd", id + "end"},
             {"LevelType", spec.type},
             {"StartWithJump", spec.startWithJump},
             {"UseGlobalFog", spec.useGlobalFog}}}},
          {"children", children}};
}

// The publisher's hook and the factories, in the order the game scene has them; the player and
// confetti are the small templates below.
inline nlohmann::json SdkAndFactories() {
  return {{{"type", "TamberSdkIntegration"}},
          {{"type", "FactoryPlayer"}, {"PrfPlayer", "FlowTestPlayer"}},
          {{"type", "FactoryEffect"}, {"prfConfetti", "FlowTestConfetti"}},
          {{"type", "FactoryElement"}},
          {{"type", "FactoryThrowable"}},
          {{"type", "FactoryMisc"}}};
}

// The sky palettes of the scene: palette i's top colour has red (i + 1) / 10.
inline constexpr int kPalettes = 3;
inline float PaletteRed(int i) { return 0.1f * static_cast<float>(i + 1); }

// Rewards unlock fire, air, water and electric by winning the levels shown as 1, 2, 3 and 4.
inline std::string FlowScene(const std::vector<LevelSpec>& levels) {
  using nlohmann::json;
  json levelObjects = json::array();
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) levelObjects.push_back(LevelObject(i, levels[i]));
  json rewards = json::array();
  const char* names[] = {"FIRE", "AIR", "WATER", "ELECTRIC"};
  for (int r = 0; r < 4; ++r) rewards.push_back({{"Name", names[r]}, {"StartLevel", r + 1}, {"RewardLevel", r + 1}});
  json palettes = json::array();
  for (int p = 0; p < kPalettes; ++p)
    palettes.push_back({{"Skybox", {{"colors", {{PaletteRed(p), 0.2, 0.3, 1}, {0.9, 0.9, 0.9, 1}}}}}});
  json tutorials = json::array();
  json tutorialObjects = json::array();
  for (int t = 0; t < 5; ++t) {
    tutorials.push_back("hint" + std::to_string(t));
    tutorialObjects.push_back({{"name", "Hint" + std::to_string(t)}, {"id", "hint" + std::to_string(t)}});
  }
  json game = {{{"type", "GameStateManager"}},
               {{"type", "CommonSaves"}},
               {{"type", "MainLevelManager"}, {"LevelsParent", "levels"}},
               {{"type", "MenuGlobals"}},
               {{"type", "Utility"}},
               {{"type", "ColorPaletteManager"}, {"Palettes", palettes}}};
  for (const auto& c : SdkAndFactories()) game.push_back(c);
  // The reward manager comes first in the file: its creation reads the saved level, which
  // only works when the execution order wakes CommonSaves before it.
  json scene = {{"objects",
                 {{{"name", "Rewards"}, {"components", {{{"type", "RewardManager"}, {"RewardsItems", rewards}}}}},
                  {{"name", "Game"}, {"components", game}},
                  {{"name", "Canvas"},
                   {"components", {{{"type", "MainSceneMenuTransition"}, {"Panels", {"p0", "p1", "p2", "p3"}}}}},
                   {"children",
                    {{{"name", "PanelGame"},
                      {"id", "p0"},
                      {"components",
                       {{{"type", "MenuGame"},
                         {"ObjMain", "main"},
                         {"ObjGame", "game"},
                         {"DrawArea", "draw"},
                         {"Tutorials", tutorials}}}},
                      {"children",
                       {{{"name", "Main"}, {"id", "main"}},
                        {{"name", "GameView"}, {"id", "game"}, {"children", {{{"name", "DrawArea"}, {"id", "draw"}}}}},
                        {{"name", "Hints"}, {"children", tutorialObjects}}}}},
                     {{"name", "PanelEnd"},
                      {"id", "p1"},
                      {"components", {{{"type", "MenuEnd"}, {"ObjSuccess", "success"}, {"ObjFail", "fail"}}}},
                      {"children", {{{"name", "Success"}, {"id", "success"}}, {{"name", "Fail"}, {"id", "fail"}}}}},
                     {{"name", "PanelSettings"}, {"id", "p2"}},
                     {{"name", "PanelLevels"}, {"id", "p3"}}}}},
                  // Created before the player in the file too: only the start order keeps the camera on it.
                  {{"name", "Camera"},
                   {"id", "camera"},
                   {"position", {0, 1.6, -1}},
                   {"components", {{{"type", "CameraManager"}}}}},
                  {{"name", "Levels"}, {"id", "levels"}, {"children", levelObjects}}}}};
  return scene.dump();
}

// Points the factories of `scene` at the shipped player, effect, debris and element templates,
// and gives debris its layer that meets only the ground.
inline void UseShippedTemplates(nlohmann::json& scene) {
  scene["settings"] = {{"layers", {"OnlyGround"}}, {"physics", {{"only", {{"OnlyGround", {"Default"}}}}}}};
  for (auto& object : scene["objects"]) {
    if (!object.contains("components")) continue;
    for (auto& c : object["components"]) {
      const std::string type = c["type"];
      if (type == "FactoryPlayer") c["PrfPlayer"] = "Player";
      if (type == "FactoryEffect") c["prfConfetti"] = "Confetti";
      if (type == "FactoryMisc") c["prfMelted"] = "Melted", c["prfBurn"] = "Burn";
      if (type == "FactoryElement")
        c["PrfEarth"] = "Earth", c["PrfFire"] = "Fire", c["PrfWater"] = "Water", c["PrfAir"] = "Air",
        c["PrfElectiric"] = "Electiric";
    }
  }
}

// The first component of `type` in the root object `name` of `scene`.
inline nlohmann::json& ComponentOf(nlohmann::json& scene, const std::string& name, const std::string& type) {
  for (auto& object : scene["objects"])
    if (object.value("name", "") == name)
      for (auto& c : object["components"])
        if (c["type"] == type) return c;
  throw std::runtime_error("no " + type + " on " + name);
}

inline const char* kPlayerTemplate = R"({"name": "Player", "id": "root", "tag": "Player",
  "components": [{"type": "PlayerController", "CameraPos": "anchor", "ElementsCreatePos": "cast"}],
  "children": [{"name": "CameraPos", "id": "anchor", "position": [0, 1.6, 0]},
               {"name": "ElementsCreatePos", "id": "cast", "position": [0, 1.2, 0.5]}]})";
inline const char* kConfettiTemplate = R"({"name": "Confetti"})";

}  // namespace flowtest
