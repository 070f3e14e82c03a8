// Checks for the physics components' field tables: a bad value in a scene or template file
// stops the load with a message naming the object, the class and the field.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Component;
}

namespace engine::physics {

[[noreturn]] void FailField(const Component& c, const char* className, const char* field, const std::string& what);
std::string Describe(float v);
std::string Describe(const Vector3& v);

}  // namespace engine::physics
