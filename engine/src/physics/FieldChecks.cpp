// Load errors for the physics components' fields.
#include "FieldChecks.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace engine::physics {

void FailField(const Component& c, const char* className, const char* field, const std::string& what) {
  throw LoadError("object \"" + c.GetGameObject().GetName() + "\": " + className + "." + field + ": " + what);
}

std::string Describe(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string Describe(const Vector3& v) { return "[" + Describe(v.x) + ", " + Describe(v.y) + ", " + Describe(v.z) + "]"; }

}  // namespace engine::physics
