// Stroke files for `sigilcast --classify` (the template XML format), replayed as touches on the
// game's draw surface and named by its template store. The first byte picks the replay options
// (flipped y, a scale, recorded timing), the rest is the file. Every file is either refused by name or cast.
#include <iostream>
#include <sstream>

#include "FuzzSupport.h"
#include "classify/ClassifyCommand.h"
#include "classify/StrokeReplay.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The replay prints a line per file; only the sanitizers' reports matter here.
  if (!std::freopen("/dev/null", "w", stdout)) fuzz::Broken("cannot silence stdout");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const sigiltest::TempFolder scratch;
  // One game for every input: building it is most of a run's cost, and a replay clears its surface.
  static app::StrokeReplay replay;
  if (size == 0) return 0;
  const std::filesystem::path file = scratch.Path() / "stroke.xml";
  sigiltest::WriteAll(file, std::string(fuzz::Text(data + 1, size - 1)));
  std::vector<std::string> args;
  if (data[0] & 1) args.push_back("--flip-y");
  if (data[0] & 2) args.insert(args.end(), {"--scale", data[0] & 4 ? "1e30" : "0.25"});
  if (data[0] & 8) args.push_back("--timing");
  args.push_back(file.string());

  std::ostringstream complaints;
  std::streambuf* const err = std::cerr.rdbuf(complaints.rdbuf());
  const int status = app::ClassifyFiles(replay, args);
  std::cerr.rdbuf(err);
  if (status == 2) fuzz::Broken("good replay options refused: " + complaints.str());
  if (status == 1) fuzz::ExpectNamed(complaints.str(), file.string() + ": ");
  return 0;
}
