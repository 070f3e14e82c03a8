// Checks for the physics components' field tables: a bad value in a scene or template file
// stops the load; the loader puts the file, the object and the component in front.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine::physics {

[[noreturn]] void FailField(const char* field, const std::string& what);
std::string Describe(float v);
std::string Describe(const Vector3& v);

}  // namespace engine::physics
