// Parsing of the command line; every option is listed in UsageText.
#include "Options.h"

#include <charconv>

namespace app {

namespace {
bool ParseU64(const std::string& s, std::uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string UsageText() {
  return "usage: sigilcast [options]\n"
         "  --headless         run without a window\n"
         "  --scene NAME       scene to load from assets/scenes (default Sample)\n"
         "  --frames N         headless: run N frames of 1/60 s, then stop\n"
         "  --seed S           seed of the game's random numbers (default 1)\n"
         "  --data-dir DIR     folder for saved progress and recorded files\n"
         "  --assets DIR       folder with scenes/, prefabs/ and Resources/\n"
         "  --log              print the game's debug log as it is written\n"
         "  --help             this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--log") o.log = true;
    else if (a == "--scene") {
      auto v = value("a scene name");
      if (!v) return std::nullopt;
      o.scene = *v;
    } else if (a == "--frames") {
      auto v = value("a number of frames");
      std::uint64_t n;
      if (!v) return std::nullopt;
      if (!ParseU64(*v, n)) {
        error = "--frames takes a whole number, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--seed") {
      auto v = value("a number");
      if (!v) return std::nullopt;
      if (!ParseU64(*v, o.seed)) {
        error = "--seed takes a whole number, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--data-dir") {
      auto v = value("a folder");
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--assets") {
      auto v = value("a folder");
      if (!v) return std::nullopt;
      o.assetsDir = *v;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
