// The publisher's level-event file (JSON lines) as the soak reads it back while the game appends
// to it: whatever the file holds, each complete line is one event or one named non-event, a
// half-written last line waits, and an event the game appends after it reads back as written.
#include <string>

#include "FuzzSupport.h"
#include "engine/services/Log.h"
#include "engine/services/Sdks.h"
#include "headless/LevelEventTail.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const sigiltest::TempFolder scratch;
  const std::filesystem::path file = scratch.Path() / "publisher-events.jsonl";
  sigiltest::WriteAll(file, "");
  app::LevelEventTail tail(file);
  const std::string_view text = fuzz::Text(data, size);
  sigiltest::WriteAll(file, std::string(text));

  const std::vector<engine::LevelEvent> read = tail.ReadNew();
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n';
  if (read.size() != lines) fuzz::Broken(std::to_string(lines) + " lines read as " + std::to_string(read.size()));
  if (!tail.ReadNew().empty()) fuzz::Broken("lines read twice");

  engine::Log log;
  engine::LocalPublisherSdk publisher(file, log);
  publisher.LevelCompleted(7);
  const std::vector<engine::LevelEvent> next = tail.ReadNew();
  const bool lineOpen = !text.empty() && text.back() != '\n';
  if (next.size() != 1) fuzz::Broken("one appended event read as " + std::to_string(next.size()));
  if (!lineOpen && !(next[0] == engine::LevelEvent{"completed", 7}))
    fuzz::Broken("the appended event read back as \"" + next[0].kind + "\"");
  return 0;
}
