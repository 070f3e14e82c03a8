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

std::string Describe(const Vector3& v) {
  std::ostringstream s;
  s << '[' << v.x << ", " << v.y << ", " << v.z << ']';
  return s.str();
}

}  // namespace engine::physics
