// Load errors for the physics components' fields.
#include "FieldChecks.h"

#include <cstdio>

#include "engine/core/Prefab.h"

namespace engine::physics {

void FailField(const char* field, const std::string& what) { throw LoadError(std::string(field) + ": " + what); }

// Six significant digits, as a number reads in a scene file.
std::string Describe(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

std::string Describe(const Vector3& v) {
  return '[' + Describe(v.x) + ", " + Describe(v.y) + ", " + Describe(v.z) + ']';
}

}  // namespace engine::physics
