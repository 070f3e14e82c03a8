// Scene and template files (JSON). A scene file:
//   { "settings": { "<section>": … },            sections handled by engine modules
//     "objects": [ <object>, … ] }
// An object:
//   { "name": "Camera", "id": "cam", "tag": "MainCamera", "layer": "Default", "active": true,
//     "position": [0,1.6,0], "rotation": [10,0,0] (Euler degrees), "scale": [1,1,1],
//     "components": [ { "type": "CameraManager", "enabled": true, "<field>": <value>, … } ],
//     "children": [ <object>, … ] }
// or an instance of a template, with overrides:
//   { "prefab": "Enemy", "id": "e1", "name": …, "position": …, "active": …,
//     "set": { "MeleeAi": { "Health": 20 }, "Body/Sword:MeshRenderer": { … } },
//     "children": [ … ] }
// Reference fields hold an id of the same file ("e1"), optionally with a child path
// ("e1/Body"); template fields hold a template name. Ids are local to their file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Prefab.h"

namespace engine {

class Scene;
class GameObject;
class Transform;
class Runtime;

// Reads one "settings" section of a scene file; throws LoadError (use `where` in messages).
using SettingsHandler = std::function<void(Scene& scene, const nlohmann::json& section, const std::string& where)>;

namespace SceneLoader {

// Builds the objects of a scene file into `scene` without running any hook; the caller runs
// the creation hooks with scene.WakeCreated(roots). On error throws LoadError and leaves the
// scene as it was: no object of the file is kept, no hook has run.
std::vector<GameObject*> LoadInto(Scene& scene, std::string_view jsonText, const std::string& fileName);
// Builds a template; used by Scene::Instantiate. Hooks are the caller's business.
GameObject& BuildPrefab(Scene& scene, const PrefabAsset& prefab, Transform* parent);
// Builds a template once into the scene and removes it again, to report errors at load time.
void Validate(Scene& scene, const PrefabAsset& prefab);

}  // namespace SceneLoader
}  // namespace engine
