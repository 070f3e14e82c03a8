// Load errors for the physics components' fields.
#include "FieldChecks.h"

#include <sstream>

#include "engine/core/Prefab.h"

namespace engine::physics {

void FailField(const char* field, const std::string& what) { throw LoadError(std::string(field) + ": " + what); }

std::string Describe(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string Describe(const Vector3& v) { return "[" + Describe(v.x) + ", " + Describe(v.y) + ", " + Describe(v.z) + "]"; }

}  // namespace engine::physics
