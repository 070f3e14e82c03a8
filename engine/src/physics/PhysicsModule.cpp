// Registers the physics components and the "physics" settings section with a runtime.
#include "engine/physics/PhysicsModule.h"

#include "PhysicsSettings.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsModule(Runtime& runtime) {
  ComponentRegistry& r = runtime.Registry();
  r.Add<Rigidbody>("Rigidbody");
  r.Add<BoxCollider>("BoxCollider");
  r.Add<SphereCollider>("SphereCollider");
  r.Add<CapsuleCollider>("CapsuleCollider");
  runtime.AddSettingsHandler("physics", physics::ReadPhysicsSettings);
}

}  // namespace engine
