// Level events back from the file, parsed with the same JSON library that wrote them.
#include "LevelEventTail.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace app {

// Keeps a byte offset into a growing file and turns the complete lines past it into events on each
// call. The offset starts at the file's present size, or at 0 when the size cannot be read, so a
// file created later is read from its beginning.
LevelEventTail::LevelEventTail(std::filesystem::path file) : mFile(std::move(file)) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(mFile, ec);
  mOffset = ec ? 0 : size;
}

std::vector<engine::LevelEvent> LevelEventTail::ReadNew() {
  std::vector<engine::LevelEvent> events;
  std::ifstream in(mFile, std::ios::binary);
  if (!in) return events;
  in.seekg(static_cast<std::streamoff>(mOffset));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = text.substr(at, end - at);
    // With exceptions off, bad JSON gives a discarded value, which fails the is_object test below.
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_object() && json.contains("event") && json["event"].is_string() && json.contains("level") &&
        json["level"].is_number_integer())
      events.push_back({json["event"].get<std::string>(), json["level"].get<int>()});
    else
      events.push_back({"not an event: " + line, 0});
  }
  // Moves past the last newline only: after "a\nbc" it grows by 2 and "bc" is read again next
  // time.
  mOffset += at;
  return events;
}

}  // namespace app
