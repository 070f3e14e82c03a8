// The sigilcast command line: the input is split at NUL bytes into arguments. Options either
// parse or are refused with a message; nothing else. What parses holds the table's ranges.
#include <variant>
#include <vector>

#include "FuzzSupport.h"
#include "Options.h"

namespace {
// Every whole-number option that was given lies in its row's range.
bool WithinTheTable(const app::Options& o) {
  for (const app::OptionSpec& spec : app::OptionTable()) {
    const auto* n = std::get_if<app::option::Number>(&spec.target);
    if (!n) continue;
    const bool inside = std::visit(
        [&](auto field) {
          const auto& v = o.*field;
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::uint64_t>)
            return v >= n->min && v <= n->max;
          else
            return !v ||
                   (*v >= 0 && static_cast<std::uint64_t>(*v) >= n->min && static_cast<std::uint64_t>(*v) <= n->max);
        },
        n->field);
    if (!inside) return false;
  }
  return o.width >= 64 && o.height >= 64 && o.width <= 16384 && o.height <= 16384;
}
}  // namespace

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
  if (options && !WithinTheTable(*options)) fuzz::Broken("options outside their documented ranges");
  return 0;
}
