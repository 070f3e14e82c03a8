#include "engine/services/FileText.h"

#include <array>

namespace engine {

std::optional<std::string> ReadAllText(std::istream& in) {
  std::string text;
  std::array<char, 64 * 1024> block;
  while (in.read(block.data(), block.size()) || in.gcount() > 0)
    text.append(block.data(), static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace engine
