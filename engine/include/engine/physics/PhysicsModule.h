// The physics module's entry point: registers its components by name and the "physics"
// section of scene settings with a runtime.
//
// Scene settings, all keys optional:
//   "physics": { "gravity": [0, -9.81, 0],
//                "ignore": [["OnlyGround", "Enemy"], …],       pairs of layers that pass
//                "only":   { "OnlyGround": ["Default"] } }      a layer meets only these
// Layer names are those of the runtime's layer table (see the "layers" settings section).
#pragma once

namespace engine {

class Runtime;

// Registers Rigidbody, BoxCollider, SphereCollider, CapsuleCollider and the settings section.
void RegisterPhysicsModule(Runtime& runtime);

}  // namespace engine
