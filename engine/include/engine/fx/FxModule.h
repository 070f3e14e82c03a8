// Registration of the fx module with a runtime: the ParticleSystem component.
#pragma once

namespace engine {

class Runtime;

/// Registers "ParticleSystem".
void RegisterFxModule(Runtime& runtime);

}  // namespace engine
