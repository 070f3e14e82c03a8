// The sigilcast command line: the input is split at NUL bytes into arguments. Options either
// parse or are refused with a message; nothing else.
#include <vector>

#include "FuzzSupport.h"
#include "Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  std::vector<std::string> args;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\0', start), text.size());
    if (end > start || end < text.size()) args.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::string error;
  const std::optional<app::Options> options = app::ParseOptions(args, error);
  if (!options && error.empty()) fuzz::Broken("a refused command line without a message");
  if (options && (options->width < 64 || options->height < 64 || options->runs == 0))
    fuzz::Broken("options outside their documented ranges");
  return 0;
}
