// The preferences file (JSON) as the store reads it at start-up. A file is either refused with
// one log line naming it (and moved aside), or read whole; what the store then writes back must
// read again without a complaint and be written back the same, byte for byte. A saved key of a
// type the file held otherwise keeps a copy of the file first, with one line saying so.
#include <vector>

#include "FuzzSupport.h"
#include "engine/services/FilePreferences.h"
#include "support/TempFolder.h"

using sigiltest::ReadAll;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const sigiltest::TempFolder scratch;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) std::filesystem::remove(entry.path());
  const std::filesystem::path file = scratch.Path() / "preferences.json";
  sigiltest::WriteAll(file, std::string(fuzz::Text(data, size)));

  std::vector<std::string> lines;
  const auto log = [&lines](const std::string& line) { lines.push_back(line); };
  {
    engine::FilePreferences prefs(file, log);
    if (!lines.empty()) {
      if (lines.size() != 1) fuzz::Broken("more than one log line for one bad file");
      fuzz::ExpectNamed(lines[0], "preferences: " + file.string() + ": ");
      if (std::filesystem::exists(file)) fuzz::Broken("a refused file was left in place: " + lines[0]);
      return 0;
    }
    prefs.SetString("FUZZ_SAVED", "1");
  }
  // A key the file held as another type keeps a copy of the file, said in one line.
  if (lines.size() > 1) fuzz::Broken("more than one line for one save");
  if (!lines.empty()) {
    fuzz::ExpectNamed(lines[0], "preferences: " + file.string() + ": key \"FUZZ_SAVED\" held ");
    lines.clear();
  }
  const std::string written = ReadAll(file);
  {
    engine::FilePreferences again(file, log);
    if (!lines.empty()) fuzz::Broken("the store cannot read what it wrote: " + lines[0]);
    if (again.GetString("FUZZ_SAVED") != "1") fuzz::Broken("a saved key did not come back");
    again.DeleteKey("FUZZ_SAVED");
    again.SetString("FUZZ_SAVED", "1");
  }
  if (ReadAll(file) != written) fuzz::Broken("a second save of the same values wrote another file");
  return 0;
}
