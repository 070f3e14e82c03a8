// The rest of an open file read into a string. Copying a stream's buffer into a string stream
// goes a character at a time, which shows at start-up on a slow phone (every scene, template and
// controller is read so), so files are read in large blocks instead.
#pragma once

#include <istream>
#include <optional>
#include <string>

namespace engine {

// Everything left in `in`, or nothing when a read fails part way (`in` is then bad()).
std::optional<std::string> ReadAllText(std::istream& in);

}  // namespace engine
