// Registration of the anim module with a runtime: the Animator component and the
// "animation" settings section, which also holds the runtime's controller cache.
#pragma once

namespace engine {

class Runtime;

/// Registers "Animator" and the scene settings section
///   "animation": { "preload": ["controllers/enemy.controller.json", …] }
/// which reads the listed controllers at scene load so a bad file fails the load even when
/// only code plays it.
void RegisterAnimModule(Runtime& runtime);

}  // namespace engine
