// The "physics" section of scene settings: gravity and the layer collision matrix.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class Scene;
}

namespace engine::physics {

// Applies the section to the scene's physics world; throws LoadError naming `where` and the entry.
void ReadPhysicsSettings(Scene& scene, const nlohmann::json& section, const std::string& where);

}  // namespace engine::physics
