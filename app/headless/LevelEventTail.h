// Reads the publisher's level events as the game appends them to its JSON-lines file, from
// where the file ended when the reader was made, so old runs in the data folder do not count.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/Sdks.h"

namespace app {

class LevelEventTail {
 public:
  explicit LevelEventTail(std::filesystem::path file);

  // The complete lines written since the last call. A line that is no level event comes back
  // with its text as the kind, so a check names it; a half-written last line waits for its end.
  std::vector<engine::LevelEvent> ReadNew();

 private:
  std::filesystem::path mFile;
  std::uintmax_t mOffset = 0;
};

}  // namespace app
