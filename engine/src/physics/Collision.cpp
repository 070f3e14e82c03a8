// Collision's conveniences.
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"

namespace engine {

// Reaches the transform through gameObject, which must not be null.
Transform& Collision::GetTransform() const { return gameObject->GetTransform(); }

}  // namespace engine
